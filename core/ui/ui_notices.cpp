/*
 * Hands out one function-local static signal per notice, built on the first call, so senders and
 * listeners in different files reach the same object whatever their start-up order.
 */
#include "core/ui/ui_notices.h"

namespace QVCore::UiNotices {

Signal<PopUpBase&>& PopUpShown() {
    static Signal<PopUpBase&> s_signal;
    return s_signal;
}

Signal<PopUpBase&>& PopUpClosing() {
    static Signal<PopUpBase&> s_signal;
    return s_signal;
}

Signal<PopUpBase&>& PopUpClosed() {
    static Signal<PopUpBase&> s_signal;
    return s_signal;
}

Signal<int>& PopUpCountChanged() {
    static Signal<int> s_signal;
    return s_signal;
}

Signal<>& SystemBackKey() {
    static Signal<> s_signal;
    return s_signal;
}

}  // namespace QVCore::UiNotices
