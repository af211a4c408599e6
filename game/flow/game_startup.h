// GameStartup: puts the game's managers into the running scene. The save buckets go to the core
// services before the Bootstrap wakes (the store registers and loads them with its own); the
// managers are then built on their own objects and handed to the Bootstrap's start-up list, which
// wakes them one by one in this order, each Init seeing every manager before it:
//
//     ClientGameSettings, DataStore, SimpleBank, GameProgressManager, UpgradeManager,
//     GameManager (the upgrades are registered here), ArmyManager, LevelManager
//
// The offline-earnings pop-up's template is registered and made the upgrade manager's way of
// offering coins. The authored data is read, not copied: it must outlive the scene.
#pragma once

class Scene;
struct AuthoredData;

namespace GameStartup {

void RegisterSaveBuckets();
// Needs the Bootstrap in the scene already.
void AddManagers(Scene& scene, const AuthoredData& data);

}  // namespace GameStartup
