/*
 * Passes each screen's single action on to LevelFlow or GameScreenManager, keeping no state.
 */
#include "game/screens/menu_screens.h"

#include "game/flow/game_screen_manager.h"
#include "game/screens/level_flow.h"

void StartScreen::StartGame() { LevelFlow::StartGame(); }

void GameOverScreen::ResetGame() { GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false); }
