// GameScreenManager: the game's screens by identifier. Each identifier names the resource path of
// its screen's template (the identifier is the index into ScreenDir), and the push, replace and
// pop requests go on to the screen stack. NONE names no screen: opening it is logged and opens
// nothing, as does an identifier outside the table.
#pragma once
#include <array>
#include <string_view>

namespace QVUserInterface {
class Screen;
}

class GameScreenManager {
public:
    enum class ScreenID : int {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        LEVEL_SELECT = 5,
    };

    static constexpr std::array<std::string_view, 6> ScreenDir = {
        "NONE",
        "Prefabs/Screens/StartScreen",
        "Prefabs/Screens/GameScreen",
        "Prefabs/Screens/LevelCompleteScreen",
        "Prefabs/Screens/GameOverScreen",
        "Prefabs/Screens/LevelSelectScreen",
    };

    static std::string_view GetScreenDir(ScreenID screen);
    static QVUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind);
    static QVUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind);
    static void PopScreen();
};
