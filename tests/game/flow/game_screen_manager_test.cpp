/*
 * Checks that screen IDs turn into template paths, and that pushes, replacements and pops
 * requested by ID show up as those paths on the screen stack. The table tests call GetScreenDir
 * alone; the GameScreens fixture registers two templates under paths taken from the same table, so
 * requests and expectations share one source. The last test covers scene requests by name, which
 * are refused with a logged error.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "game/flow/game_screen_manager.h"
#include "game/flow/scene_helper.h"
#include "tests/toolkit/ui/screen_stack_fixture.h"

using ScreenID = GameScreenManager::ScreenID;
using Paths = std::vector<std::string>;

TEST(GameScreenManagerTable, EachScreenIdNamesItsTemplate) {
    struct Case { ScreenID id; const char* path; };
    const Case cases[] = {
        {ScreenID::NONE, "NONE"},
        {ScreenID::START_SCREEN, "Prefabs/Screens/StartScreen"},
        {ScreenID::GAME_SCREEN, "Prefabs/Screens/GameScreen"},
        {ScreenID::LEVEL_COMPLETE, "Prefabs/Screens/LevelCompleteScreen"},
        {ScreenID::GAME_OVER, "Prefabs/Screens/GameOverScreen"},
        {ScreenID::LEVEL_SELECT, "Prefabs/Screens/LevelSelectScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GameScreenManager::GetScreenDir(c.id), c.path);
    }
}

TEST(GameScreenManagerTable, AnIdOutsideTheTableNamesNoScreen) {
    // The cast makes IDs that the table has no row for; the lookup must fall back to "NONE" and
    // log the number it was given.
    for (int id : {-1, 6}) {
        LogCapture log;
        EXPECT_EQ(GameScreenManager::GetScreenDir(static_cast<ScreenID>(id)), "NONE");
        EXPECT_TRUE(log.ContainsError(std::to_string(id) + " is not a valid screen ID"));
    }
}

namespace {
struct GameScreens : ScreenStackFixture {
    GameScreens() {
        RegisterScreen(std::string(GameScreenManager::GetScreenDir(ScreenID::GAME_SCREEN)));
        RegisterScreen(std::string(GameScreenManager::GetScreenDir(ScreenID::START_SCREEN)));
    }
};
}  // namespace

TEST_F(GameScreens, RequestsReachTheScreenStackByPath) {
    const std::string game(GameScreenManager::GetScreenDir(ScreenID::GAME_SCREEN));
    const std::string start(GameScreenManager::GetScreenDir(ScreenID::START_SCREEN));
    QVUserInterface::Screen* pushed = GameScreenManager::PushScreen(ScreenID::GAME_SCREEN, false);
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->GetGameObject().Name(), "GameScreen");
    EXPECT_EQ(StateScreens(), Paths{game});

    EXPECT_NE(GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false), nullptr);
    EXPECT_EQ(StateScreens(), Paths{start});
    // A push followed by a pop must leave the stack as it was, with the start screen alone on it.
    GameScreenManager::PushScreen(ScreenID::GAME_SCREEN, false);
    GameScreenManager::PopScreen();
    EXPECT_EQ(StateScreens(), Paths{start});

    LogCapture log;
    EXPECT_EQ(GameScreenManager::PushScreen(ScreenID::NONE, false), nullptr) << "NONE names no screen";
    EXPECT_TRUE(log.ContainsError("NONE"));
    EXPECT_EQ(StateScreens(), Paths{start});
}

TEST(SceneHelperTest, NoSceneLoadsByNameAndEveryRequestSaysSo) {
    LogCapture log;
    EXPECT_FALSE(SceneHelper::IsSceneValid("Game"));
    EXPECT_FALSE(SceneHelper::LoadSceneByName("Game", SceneHelper::LoadSceneMode::Single));
    EXPECT_TRUE(log.ContainsError("\"Game\""));
    // Both errors quote the same scene name, so without clearing, the load's error would satisfy
    // the check on the unload.
    log.Clear();
    EXPECT_FALSE(SceneHelper::UnloadScene("Game"));
    EXPECT_TRUE(log.ContainsError("\"Game\""));
    log.Clear();
    SceneHelper::ReloadScene();
    EXPECT_TRUE(log.ContainsError("reloaded"));
}
