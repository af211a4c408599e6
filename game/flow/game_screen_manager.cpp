/*
 * Turns screen identifiers into template paths and forwards the requests to the screen stack,
 * doing nothing when no ScreenManager exists.
 */
#include "game/flow/game_screen_manager.h"

#include "engine/base/log.h"
#include "toolkit/ui/screen_manager.h"

using QVUserInterface::Screen;
using QVUserInterface::ScreenManager;

std::string_view GameScreenManager::GetScreenDir(ScreenID screen) {
    const int index = static_cast<int>(screen);
    // The cast to a signed int lets one test catch negative values too; with six entries, 6 is
    // logged and falls back to the NONE entry.
    if (index < 0 || index >= static_cast<int>(ScreenDir.size())) {
        Log::Error(index, " is not a valid screen ID");
        return ScreenDir[static_cast<int>(ScreenID::NONE)];
    }
    return ScreenDir[static_cast<size_t>(index)];
}

Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    ScreenManager* manager = ScreenManager::Instance();
    // Null means no screen was opened.
    return manager ? manager->PushScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    ScreenManager* manager = ScreenManager::Instance();
    return manager ? manager->ReplaceScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

void GameScreenManager::PopScreen() {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen();
}
