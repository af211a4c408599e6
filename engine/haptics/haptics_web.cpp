#include "engine/haptics/haptics_web.h"

#include <emscripten.h>

namespace {
EM_JS(int, PageCanVibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });
// Browsers refuse (and log it) before the person has touched the page.
EM_JS(void, PageVibrate, (int milliseconds), {
    if (!navigator.userActivation || navigator.userActivation.hasBeenActive) navigator.vibrate(milliseconds);
});
}  // namespace

const int HapticsWeb::MILLISECONDS[TYPE_COUNT] = {
    10,   // selection
    15,   // light
    25,   // medium
    40,   // heavy
    30,   // notification
    35,   // success
    50,   // warning
    70,   // fail
};

HapticsWeb::HapticsWeb() : m_supported(PageCanVibrate() != 0) {}

void HapticsWeb::Trigger(int type) {
    if (!m_supported || type < 0 || type >= TYPE_COUNT) return;
    PageVibrate(MILLISECONDS[type]);
}
