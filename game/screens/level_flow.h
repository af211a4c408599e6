// LevelFlow: what the screens ask of the managers that run a level: whether the army is armed,
// whether it came through the last stage whole and whether a friendly fell in it, restarting the
// stage and putting the camera back on it after a failure, starting the game, building the next
// level, and the number of stages of the loaded level. The game manager points these at itself and at the level and army
// managers when it starts; until then each answers as an idle game would (nobody armed, nobody
// lost, one stage, nothing to restart), so the screens can be built and tested on their own.
#pragma once
#include <functional>

namespace LevelFlow {

struct Hooks {
    std::function<bool()> allAlivePlayersHaveWeapons;
    std::function<bool()> didAllSurviveLastStage;
    std::function<void()> restartActiveStage;
    std::function<void()> popCameraToStage;
    std::function<void()> startGame;
    std::function<void()> loadCurrentLevel;
    std::function<int()> activeStageCount;
    std::function<bool()> didAFriendlyFallLastStage;
};

void SetHooks(Hooks hooks);
void ClearHooks();

bool AllAlivePlayersHaveWeapons();
bool DidAllSurviveLastStage();
// Not the same as the line not being whole: a new level and a restart for a bigger army start
// with no survivors although nobody fell.
bool DidAFriendlyFallLastStage();
void RestartActiveStage();
void PopCameraToStage();
void StartGame();
void LoadCurrentLevel();
int ActiveStageCount();

}  // namespace LevelFlow
