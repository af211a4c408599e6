/*
 * Forwards each pointer query to the core framework, looking the core up again on every call, so a
 * caller may ask before start-up and simply gets false.
 */
#include "toolkit/gameplay/qv_input.h"

#include "core/lanthorn.h"

namespace QVGameplay {

bool QVInput::GetMouseButtonDown(int fingerIndex) {
    const auto* core = QVCore::Lanthorn::Instance().Core();
    return core && core->GetMouseButtonDown(fingerIndex);
}

bool QVInput::GetMouseButton(int fingerIndex) {
    const auto* core = QVCore::Lanthorn::Instance().Core();
    return core && core->GetMouseButton(fingerIndex);
}

bool QVInput::GetMouseButtonUp(int fingerIndex) {
    const auto* core = QVCore::Lanthorn::Instance().Core();
    return core && core->GetMouseButtonUp(fingerIndex);
}

}  // namespace QVGameplay
