// Sprites: the UI's own art, drawn with signed distances into the atlas at start-up (no art files):
// plain white, rounded panels (drawn sliced, so any size keeps its 24 px corners), circles, rings,
// the hint arrow, the coin, the padlock and the chest. Shapes meant to be tinted are white; the
// coin, padlock and chest carry their own colours from the palette.
#pragma once
#include "engine/base/math.h"
#include "engine/ui/ui_atlas.h"

enum class SpriteId {
    White,
    RoundedRect,
    RoundedRectDashed,   // the outline of the drawing card
    Circle,
    Ring,
    ArrowDown,
    ArrowRight,
    Coin,
    Padlock,
    Chest,
    Cross,               // a close mark, two rounded strokes
    Count
};

struct Sprite {
    AtlasRegion region;
    Vec4 border{0.0f};   // left, bottom, right, top in sprite pixels: the part a sliced image keeps
};

namespace Sprites {
const Sprite& Get(SpriteId id);
const char* Name(SpriteId id);
void DrawInto(UiAtlas& atlas);   // called once by the atlas
}  // namespace Sprites
