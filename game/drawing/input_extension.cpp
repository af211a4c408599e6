/*
 * Divides the current pointer position by the current display width, caching neither.
 */
#include "game/drawing/input_extension.h"

#include "engine/base/display.h"
#include "engine/input/input.h"

Vec2 InputExtension::UnescaledMousePosition() {
    return Input::Instance().PointerPosition() / static_cast<float>(Display::Width());
}
