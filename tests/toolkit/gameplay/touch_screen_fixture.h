// TouchScreen: a real frame loop with the input system and the UI system over one screen canvas,
// on which tests place touch areas and press them with queued pointer events, the way a finger
// reaches them in the game.
#pragma once
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "toolkit/gameplay/touch_area.h"

struct TouchScreen : testing::Test {
    static constexpr float FRAME = 1.0f / 60.0f;

    Scene scene;
    Application app{scene};
    InputSystem input;
    UiSystem ui{scene};
    Canvas* canvas = nullptr;

    TouchScreen() {
        Input::Instance().Reset();
        QVGameplay::TouchArea::ResetPressed();
        app.AddSystem(input);
        app.AddSystem(ui);
        canvas = UiFactory::CreateCanvas(scene, "Canvas");
    }
    ~TouchScreen() override {
        Input::Instance().Reset();
        QVGameplay::TouchArea::ResetPressed();
    }

    // A card over the part of the screen between the anchors (fractions of the screen), carrying
    // a touch area; it is laid out by the next frame.
    QVGameplay::TouchArea* MakeArea(const char* name, Vec2 anchorMin, Vec2 anchorMax, bool workInTransition = false) {
        Image* card = UiFactory::CreateImage(scene, name, &canvas->GetTransform(), SpriteId::RoundedRect,
                                             Vec4(1.0f, 1.0f, 1.0f, 0.35f));
        auto* rect = card->GetGameObject().GetComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta(Vec2(0.0f));
        return card->GetGameObject().AddComponent<QVGameplay::TouchArea>(workInTransition);
    }

    void Frame() { app.Tick(FRAME); }
    void Pointer(PointerPhase phase, Vec2 at) {
        Input::Instance().Queue({phase, at, 0});
        Frame();
    }
};
