// InputExtension: the pointer as a fraction of the screen width on both axes, so that distances
// read the same in either direction whatever the screen's aspect; y reaches height / width at the
// top edge.
#pragma once
#include "engine/base/math.h"

class InputExtension {
public:
    static Vec2 UnescaledMousePosition();
};
