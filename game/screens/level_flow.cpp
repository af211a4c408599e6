/*
 * Forwards each question or command to a replaceable set of callbacks held in one shared Hooks
 * object. An empty callback gives a fixed default or does nothing.
 */
#include "game/screens/level_flow.h"

namespace LevelFlow {
namespace {
Hooks& Current() {
    // Being local, it is built on first use, so calls work however early they come.
    static Hooks s_hooks;
    return s_hooks;
}
}  // namespace

void SetHooks(Hooks hooks) { Current() = std::move(hooks); }
void ClearHooks() { Current() = {}; }

bool AllAlivePlayersHaveWeapons() { return Current().allAlivePlayersHaveWeapons && Current().allAlivePlayersHaveWeapons(); }
bool DidAllSurviveLastStage() { return Current().didAllSurviveLastStage && Current().didAllSurviveLastStage(); }
bool DidAFriendlyFallLastStage() {
    return Current().didAFriendlyFallLastStage && Current().didAFriendlyFallLastStage();
}
void RestartActiveStage() {
    if (Current().restartActiveStage) Current().restartActiveStage();
}
void PopCameraToStage() {
    if (Current().popCameraToStage) Current().popCameraToStage();
}
void StartGame() {
    if (Current().startGame) Current().startGame();
}
void LoadCurrentLevel() {
    if (Current().loadCurrentLevel) Current().loadCurrentLevel();
}
// Defaults to 1, not 0, so ProgressBar can divide by it.
int ActiveStageCount() { return Current().activeStageCount ? Current().activeStageCount() : 1; }

}  // namespace LevelFlow
