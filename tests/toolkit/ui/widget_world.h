// WidgetWorld: the game's start-up with audio and haptics (FeedbackWorld) plus a screen-sized
// canvas, for widgets that read the switches or play sounds. Plays() lists the clips started.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "tests/toolkit/audio/feedback_fixture.h"

struct WidgetWorld : testing::Test {
    FeedbackWorld world;
    Canvas* canvas = UiFactory::CreateCanvas(world.GetScene(), "Canvas");

    Scene& GetScene() { return world.GetScene(); }
    void Frame() { world.App().Tick(FeedbackWorld::FRAME); }
    void Tick(float seconds) { world.Tick(seconds); }

    std::vector<std::string> Plays() {
        std::vector<std::string> clips;
        for (const PlayRecord& play : world.Recorder().Plays()) clips.push_back(play.clip);
        return clips;
    }
};
