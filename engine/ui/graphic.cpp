/*
 * Multiplies colour by tint; the group alpha scales only the alpha channel.
 */
#include "engine/ui/graphic.h"

Vec4 Graphic::DrawColor(float groupAlpha) const {
    Vec4 c = m_color * m_tint;
    c.a *= groupAlpha;
    return c;
}
