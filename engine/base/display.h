// Display: the size of the game's screen in pixels. The window backend sets it when the window
// opens or is resized; headless runs keep the portrait phone default.
#pragma once

namespace Display {

constexpr int DEFAULT_WIDTH = 720;
constexpr int DEFAULT_HEIGHT = 1280;

int Width();
int Height();
void SetSize(int width, int height);

}  // namespace Display
