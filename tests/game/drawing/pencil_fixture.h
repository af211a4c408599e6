// PencilFixture: the pencil as the game screen will hold it. A real frame loop with input, UI
// and a Bullet world; the game's camera (high behind the line, pitched 40 degrees down); the
// authored settings; the drawing card over the bottom 35% of the 720x1280 screen with its touch
// area, which DrawingArea follows; and the pencil from its content. A stroke is a list of screen
// points: pressed at the first, moved through the rest, released at the last, one frame each.
// Every weapon announced is kept with its weight.
#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "content/drawing/drawing_content.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/drawing/drawing_area.h"
#include "game/drawing/pencil_line.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/tags_and_layers.h"
#include "tests/toolkit/gameplay/touch_screen_fixture.h"

struct PencilFixture : TouchScreen {
    static constexpr float MIN_DRAWING_LENGTH = 0.6f;
    static constexpr float MAX_DISTANCE_FOR_WEIGHT = 3.0f;

    struct Made {
        GameObject* weapon;
        float weight;
    };

    BulletPhysicsWorld physics;
    Camera* camera = nullptr;
    GameObject* settingsHolder = nullptr;
    QVGameplay::TouchArea* area = nullptr;
    PencilLine* pencil = nullptr;
    std::vector<Made> made;

    PencilFixture() {
        app.AddSystem(physics);
        TagsAndLayers::Register();
        GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->GetTransform().SetPosition(Vec3(0.0f, 11.0f, -9.0f));
        cameraObject->GetTransform().SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
        camera = cameraObject->AddComponent<Camera>();
        settingsHolder = scene.CreateGameObject("Settings");
        UseMinDrawingLength(MIN_DRAWING_LENGTH);
        area = MakeArea("DrawingArea", Vec2(0.0f), Vec2(1.0f, 0.35f));
        RectTransform* rect = area->GetGameObject().GetComponent<RectTransform>();
        DrawingArea::SetSource([rect] { return rect->ScreenRect(); });
        pencil = DrawingContent::CreatePencil(scene)->GetComponent<PencilLine>();
        GameplayEvents::WeaponCreatedEvent.Subscribe<&PencilFixture::OnWeaponCreated>(this);
        Frame();
    }
    ~PencilFixture() override {
        GameplayEvents::WeaponCreatedEvent.Unsubscribe<&PencilFixture::OnWeaponCreated>(this);
        DrawingArea::Clear();
    }

    void OnWeaponCreated(GameObject* weapon, float weight) { made.push_back({weapon, weight}); }

    // The settings holder is asked afresh at every release, so a new one applies at once.
    void UseMinDrawingLength(float length) {
        if (auto* old = settingsHolder->GetComponent<ClientGameSettings>()) Destroy(old);
        ClientGameplaySettings gameplay{};
        gameplay.minDrawingLength = length;
        ClientAiSettings ai{};
        ai.maxDistanceForWeight = MAX_DISTANCE_FOR_WEIGHT;
        settingsHolder->AddComponent<ClientGameSettings>(gameplay, ai, ClientEconomySettings{});
    }

    void Press(Vec2 at) { Pointer(PointerPhase::Down, at); }
    void Move(Vec2 to) { Pointer(PointerPhase::Move, to); }
    void Release(Vec2 at) { Pointer(PointerPhase::Up, at); }
    void Draw(const std::vector<Vec2>& path) {
        Press(path.front());
        for (size_t i = 1; i < path.size(); ++i) Move(path[i]);
        Release(path.back());
    }
    // A stroke from `from` in `steps` equal moves of `step` pixels.
    static std::vector<Vec2> Straight(Vec2 from, Vec2 step, int steps) {
        std::vector<Vec2> path{from};
        for (int i = 1; i <= steps; ++i) path.push_back(from + step * static_cast<float>(i));
        return path;
    }
    // A zigzag whose every corner survives simplification: `corners` moves after the press.
    static std::vector<Vec2> Zigzag(int corners) {
        std::vector<Vec2> path;
        for (int i = 0; i <= corners; ++i) path.push_back(Vec2(60.0f + 6.0f * i, i % 2 ? 250.0f : 150.0f));
        return path;
    }

    Vec3 WorldAt(Vec2 screen) const { return camera->ScreenToWorldPoint(Vec3(screen, PencilLine::LINE_OFFSET_Z)); }
    LineRenderer& Line() const { return *pencil->Line(); }
    Vec3 WorldPoint(int index) const { return pencil->GetTransform().TransformPoint(Line().GetPosition(index)); }
};
