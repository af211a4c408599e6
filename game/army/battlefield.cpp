#include "game/army/battlefield.h"

namespace {
Battlefield* s_current = nullptr;
}  // namespace

Battlefield* Battlefield::Current() { return s_current; }
void Battlefield::SetCurrent(Battlefield* battlefield) { s_current = battlefield; }
