// Letterbox: the portrait game's place in a window of any shape, in framebuffer pixels (origin
// bottom-left). A window wider than the game's own 9:16 shows the game at its full height, centred
// between bars; a narrower or taller one is all game, as a tall phone is. The game sees only its
// area: the screen's size, the pointer and the screenshots are the area's.
#pragma once

struct GameArea {
    int x = 0, y = 0;
    int w = 1, h = 1;
    bool operator==(const GameArea&) const = default;
};

GameArea LetterboxFor(int framebufferWidth, int framebufferHeight);
