// UiPalette: the game's UI colours and type scale, at the 1080x1920 reference, so every screen
// speaks the same visual language.
#pragma once
#include "engine/base/math.h"

namespace UiPalette {
constexpr Vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}
constexpr Vec4 PANEL = Hex(0xFFFFFF, 0.92f);
constexpr Vec4 PANEL_SHADOW = Hex(0x1B2A4A);
// A card that floats over the scene (pop-ups, result cards): opaque, so nothing of the field
// shows through it, and a touch cooler than pure white, as the panel is over its shadow.
constexpr Vec4 CARD = Hex(0xF5F6F8);
constexpr Vec4 TEXT_DARK = Hex(0x1B2A4A);
constexpr Vec4 TEXT_LIGHT = Hex(0xFFFFFF);
constexpr Vec4 AFFORDABLE = Hex(0x2ECC71);
constexpr Vec4 UNAFFORDABLE = Hex(0x9AA5B1);
constexpr Vec4 MAXIMUM = Hex(0xFFC83D);
constexpr Vec4 COIN = Hex(0xFFC83D);
constexpr Vec4 COIN_RIM = Hex(0xE0A100);
constexpr Vec4 FRIENDLY = Hex(0x3D7BFF);
constexpr Vec4 ENEMY = Hex(0xFF4D4D);
constexpr Vec4 DRAWING_CARD = Hex(0xFFFFFF, 0.35f);

constexpr float OUTLINE_ON_SCENE = 3.0f;   // text over the scene: white with this outline
constexpr float LEVEL_CAPTION_SIZE = 64.0f;
constexpr float COIN_COUNTER_SIZE = 56.0f;
constexpr float BUTTON_TITLE_SIZE = 40.0f;
constexpr float BUTTON_COST_SIZE = 44.0f;
constexpr float SMALL_PRINT_SIZE = 32.0f;
constexpr float PANEL_CORNER_RADIUS = 24.0f;
}  // namespace UiPalette
