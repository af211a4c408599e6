/*
 * Ties each resource path to the function that builds its screen or pop-up, and hooks up the
 * animation events of the two screens that register them.
 */
#include "content/ui/ui_content.h"

#include "engine/scene/templates.h"
#include "game/flow/game_screen_manager.h"
#include "game/screens/game_screen.h"
#include "game/screens/level_complete_screen.h"
#include "toolkit/ui/pop_up_settings.h"

namespace UiContent {

// May be called again: the templates are simply replaced by the same builders, while the event
// part is skipped.
void RegisterTemplates() {
    using ID = GameScreenManager::ScreenID;
    Templates::Register(QVUserInterface::PopUpSettings::TEMPLATE_PATH, BuildPopUpSettings);
    Templates::Register(GameScreenManager::GetScreenDir(ID::GAME_SCREEN), BuildGameScreen);
    Templates::Register(GameScreenManager::GetScreenDir(ID::LEVEL_COMPLETE), BuildLevelCompleteScreen);
    Templates::Register(GameScreenManager::GetScreenDir(ID::GAME_OVER), BuildGameOverScreen);
    Templates::Register(GameScreenManager::GetScreenDir(ID::START_SCREEN), BuildStartScreen);
    Templates::Register(GameScreenManager::GetScreenDir(ID::LEVEL_SELECT), BuildLevelSelectScreen);
    // Event receivers add up rather than replace, so they are registered once per process.
    static const bool s_eventsRegistered = [] {
        // Runs inside the static's initialiser, hence on the first call only; the returned value
        // just gives the static something to hold.
        GameScreen::RegisterAnimationEvents();
        LevelCompleteScreen::RegisterAnimationEvents();
        return true;
    }();
    (void)s_eventsRegistered;
}

}  // namespace UiContent
