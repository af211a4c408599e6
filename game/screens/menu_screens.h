// The small screens around the battle: StartScreen, whose one control starts the game;
// LevelSelectScreen, registered for a level map the game does not have yet, with no behaviour;
// GameOverScreen, whose one control goes back to the start screen (nothing in the game opens it).
#pragma once
#include "toolkit/ui/screen.h"

class StartScreen final : public QVUserInterface::Screen {
public:
    void StartGame();
};

class LevelSelectScreen final : public QVUserInterface::Screen {};

class GameOverScreen final : public QVUserInterface::Screen {
public:
    void ResetGame();
};
