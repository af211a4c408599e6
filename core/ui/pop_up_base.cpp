/*
 * Runs a pop-up's life from showing to removal. InitialiseBase enters it in a shared list and
 * count and connects it to the back key; Close starts the outro, whose completion leads to Finish;
 * destroying the object then undoes the entry in OnDestroy. The list keeps the showing order,
 * which decides the pop-up that answers the back key.
 */
#include "core/ui/pop_up_base.h"

#include <algorithm>

#include "core/ui/ui_animator.h"
#include "core/ui/ui_notices.h"

namespace QVCore {
namespace {
// The live pop-ups in the order they were shown; the top one is last.
std::vector<Ref<PopUpBase>>& Shown() {
    static std::vector<Ref<PopUpBase>> s_shown;
    return s_shown;
}
}  // namespace

std::vector<std::string> PopUpBase::ActivePopupNames() {
    std::vector<std::string> names;
    for (const Ref<PopUpBase>& popup : Shown()) {
        if (popup) names.push_back(popup->GetGameObject().Name());
    }
    return names;
}

void PopUpBase::InitialiseBase(ClosedCallback closedCallback) {
    m_closedcallback = std::move(closedCallback);
    if (m_shown) return;   // counted once, however often it is initialised
    m_shown = true;
    ++s_popupsActive;
    Shown().emplace_back(this);
    m_uiAnimator = GetComponent<UIAnimator>();
    UiNotices::PopUpShown().Send(*this);
    UiNotices::PopUpCountChanged().Send(s_popupsActive);
    m_backKeyToken = UiNotices::SystemBackKey().Connect([this] { OnBackKey(); });
    if (UIAnimator* animator = m_uiAnimator.Get(); animator && animator->HasAnimationStateWithName(ANIM_INTRO)) {
        animator->PlayAnimation(ANIM_INTRO);
    }
}

void PopUpBase::Close() {
    if (m_closing || IsBeingDestroyed()) return;
    m_closing = true;
    UiNotices::PopUpClosing().Send(*this);   // the close sound, once, whatever closed it
    UIAnimator* animator = m_uiAnimator.Get();
    if (animator && animator->HasAnimationStateWithName(ANIM_OUTRO)) {
        // Held as a Ref, so a pop-up destroyed during its outro is not touched when the completion
        // runs.
        Ref<PopUpBase> self(this);
        animator->PlayAnimation(ANIM_OUTRO, [self] {
            if (PopUpBase* popup = self.Get()) popup->Finish();
        });
    } else {
        Finish();
    }
}

void PopUpBase::Finish() {
    ClosedCallback callback = std::move(m_closedcallback);
    m_closedcallback = nullptr;
    if (callback) callback();
    Destroy(&GetGameObject());
}

void PopUpBase::OnBackKey() {
    // Every live pop-up hears the key; only the top one acts, so one press closes one pop-up.
    const std::vector<Ref<PopUpBase>>& shown = Shown();
    const auto top = std::find_if(shown.rbegin(), shown.rend(), [](const Ref<PopUpBase>& p) { return p != nullptr; });
    if (top == shown.rend() || top->Get() != this) return;
    // A top pop-up already in its outro still takes the key: Close returns early and the one
    // beneath stays open.
    if (AllowHardBackButtonPress()) Close();
}

void PopUpBase::OnDestroy() {
    BaseBehaviour::OnDestroy();
    // A clone that was never initialised added nothing to the list or count, so it takes nothing
    // away.
    if (!m_shown) return;
    m_shown = false;
    UiNotices::SystemBackKey().Disconnect(m_backKeyToken);
    std::erase_if(Shown(), [this](const Ref<PopUpBase>& p) { return p == nullptr || p == this; });
    // Sent before the decrement: with two open, handlers here still read 2, and the next notice
    // carries 1.
    UiNotices::PopUpClosed().Send(*this);
    --s_popupsActive;
    UiNotices::PopUpCountChanged().Send(s_popupsActive);
}

}  // namespace QVCore
