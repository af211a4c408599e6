/*
 * Holds one size for the whole program; SetSize ignores a zero or negative side but still takes
 * the other.
 */
#include "engine/base/display.h"

namespace {
int s_width = Display::DEFAULT_WIDTH;
int s_height = Display::DEFAULT_HEIGHT;
}  // namespace

namespace Display {

int Width() { return s_width; }
int Height() { return s_height; }

void SetSize(int width, int height) {
    if (width > 0) s_width = width;
    if (height > 0) s_height = height;
}

}  // namespace Display
