// Palette: the colours of the army, the castle and the bars, from the art direction. One place,
// so that a soldier, its ragdoll and its health bar always agree.
#pragma once
#include "engine/render/color.h"
#include "engine/render/segmented_figure.h"

namespace Palette {

inline constexpr Color FRIENDLY_BODY = Colors::Hex("#3D7BFF");
inline constexpr Color FRIENDLY_TRIM = Colors::Hex("#FFFFFF");
inline constexpr Color ENEMY_BODY = Colors::Hex("#FF4D4D");
inline constexpr Color ENEMY_TRIM = Colors::Hex("#3A2A2A");
inline constexpr Color BOSS_BODY = Colors::Hex("#8E44AD");
inline constexpr Color GOLD = Colors::Hex("#FFC83D");
inline constexpr Color BRICK_LIGHT = Colors::Hex("#C9B79C");
inline constexpr Color BRICK_DARK = Colors::Hex("#A89378");
inline constexpr Color ROOF = Colors::Hex("#D9534F");
inline constexpr Color OUTLINE = Colors::Hex("#1B2A4A");
inline constexpr Color STEEL = Colors::Hex("#C8D0DA");
inline constexpr Color DARK_STEEL = Colors::Hex("#7D8792");
inline constexpr Color WOOD = Colors::Hex("#8A5A34");
inline constexpr Color HEALTH_GREEN = Colors::Hex("#2ECC71");

inline FigureStyle FriendlyStyle() { return {FRIENDLY_BODY, FRIENDLY_TRIM}; }
inline FigureStyle EnemyStyle() { return {ENEMY_BODY, ENEMY_TRIM}; }
inline FigureStyle BossStyle() { return {BOSS_BODY, GOLD}; }

}  // namespace Palette
