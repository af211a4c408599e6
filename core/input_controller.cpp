/*
 * Gates the engine's pointer state behind a list of open blocking pop-ups. The two pop-up signals
 * drive OnPopUpShown and OnPopUpClosed, which keep m_blockingPopUps up to date. Each pointer query
 * goes through Answers, which reads that list by way of IsInputBlocked, before it asks the
 * engine's Input.
 */
#include "core/input_controller.h"

#include <algorithm>

#include "core/ui/pop_up_base.h"
#include "core/ui/ui_notices.h"
#include "engine/input/input.h"

namespace QVCore {

QVInputController::QVInputController() {
    m_shownToken = UiNotices::PopUpShown().Connect([this](PopUpBase& popup) { OnPopUpShown(popup); });
    m_closedToken = UiNotices::PopUpClosed().Connect([this](PopUpBase& popup) { OnPopUpClosed(popup); });
}

QVInputController::~QVInputController() {
    // The connected lambdas hold this, so they must be cut off before the object goes.
    UiNotices::PopUpShown().Disconnect(m_shownToken);
    UiNotices::PopUpClosed().Disconnect(m_closedToken);
}

void QVInputController::OnPopUpShown(PopUpBase& popup) {
    const std::string& kind = popup.GetGameObject().Name();
    if (std::find(m_inputBlockingKinds.begin(), m_inputBlockingKinds.end(), kind) != m_inputBlockingKinds.end()) {
        m_blockingPopUps.emplace_back(&popup);
    }
}

void QVInputController::OnPopUpClosed(PopUpBase& popup) {
    // Also sweeps out entries that read null, so they do not pile up. A pop-up of another kind was
    // never listed, so its closing unblocks nothing.
    std::erase_if(m_blockingPopUps, [&popup](const Ref<PopUpBase>& p) { return p == nullptr || p == &popup; });
}

bool QVInputController::IsInputBlocked() const {
    // A Ref that reads null is a pop-up whose object went without its closing notice.
    return std::any_of(m_blockingPopUps.begin(), m_blockingPopUps.end(), [](const Ref<PopUpBase>& p) { return p != nullptr; });
}

bool QVInputController::Answers(int fingerIndex) const {
    // With FINGER_COUNT at 1, index 0 passes the range check while -1 and 1 are refused.
    return fingerIndex >= 0 && fingerIndex < FINGER_COUNT && !IsAdvertShowing() && !IsInputBlocked();
}

bool QVInputController::GetMouseButtonDown(int fingerIndex) const {
    return Answers(fingerIndex) && Input::Instance().PointerWentDown();
}

bool QVInputController::GetMouseButtonUp(int fingerIndex) const {
    return Answers(fingerIndex) && Input::Instance().PointerCameUp();
}

bool QVInputController::GetMouseButton(int fingerIndex) const {
    return Answers(fingerIndex) && Input::Instance().PointerHeld();
}

}  // namespace QVCore
