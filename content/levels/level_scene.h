// LevelScene: the scene side of the level flow: the main camera with its controller and the coin
// landing point under the coin counter, the root canvas, the pencil, and the templates and scene
// references the start-up's managers are given before they wake (the stage templates for the
// DataStore, the soldier, ragdoll and coin templates for the ArmyManager, the canvas, camera and
// coin landing point for the GameManager).
#pragma once
#include "engine/base/math.h"

class Scene;

namespace LevelScene {

constexpr float CAMERA_HEIGHT = 11.0f;
constexpr float CAMERA_BACK = -9.0f;
constexpr float CAMERA_PITCH = 40.0f;
constexpr float CAMERA_FOV = 50.0f;
// Where the coin counter's icon sits in the view of a 9:16 screen; the coin landing point lies
// there, one unit in front of the camera (the distance the flying coins keep), so they land on it.
constexpr Vec2 COIN_ICON_VIEWPORT{0.78f, 0.94f};

// After the game start-up has placed its managers, before the first frame.
void Build(Scene& scene);

}  // namespace LevelScene
