/*
 * Keeps the process's single Lighting; Reset assigns the defaults into that same object, so a
 * reference obtained earlier from Current stays valid.
 */
#include "engine/render/render_settings.h"

namespace {
Lighting s_lighting;
}  // namespace

namespace RenderSettings {
Lighting& Current() { return s_lighting; }
void Reset() { s_lighting = Lighting{}; }
}  // namespace RenderSettings
