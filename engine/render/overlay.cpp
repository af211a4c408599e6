/*
 * Keeps a copy of the last submitted overlay until the next Submit.
 */
#include "engine/render/overlay.h"

namespace {
OverlayDrawData s_current;
}  // namespace

namespace Overlay {
void Submit(const OverlayDrawData& data) { s_current = data; }
const OverlayDrawData& Current() { return s_current; }
}  // namespace Overlay
