// A scene with one object to own routines and one to move, stepped at a steady frame time.
#pragma once
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

struct RoutineHost final : Component {};

struct TweenFixture : testing::Test {
    static constexpr float STEP = 0.25f;   // exact in binary, so fractions add up exactly

    Scene scene;
    RoutineHost* host = scene.CreateGameObject("host")->AddComponent<RoutineHost>();
    GameObject* mover = scene.CreateGameObject("mover");

    TweenFixture() { Frame(); }   // a routine started now reads this frame's step on its first run

    void Frame(float dt = STEP) {
        scene.Clock().BeginFrame(dt);
        scene.RunUpdate();
        scene.RunRoutines();
        scene.RunLateUpdate();
        scene.FlushDestroyQueue();
    }
};
