// UiNotices: the framework's UI notices. Pop-ups announce themselves when shown and when gone (the
// input controller keeps its list of input-blocking pop-ups from these), the count of live
// pop-ups is announced whenever it changes, and the core UI turns the device's back key into the
// system back-key notice that pop-ups listen to. A pop-up that begins to close says so once, before
// its outro: the close sound belongs to audio, which lives above the core and answers this notice.
#pragma once
#include "engine/base/signal.h"

namespace QVCore {

class PopUpBase;

namespace UiNotices {
Signal<PopUpBase&>& PopUpShown();
Signal<PopUpBase&>& PopUpClosing();
Signal<PopUpBase&>& PopUpClosed();
Signal<int>& PopUpCountChanged();
Signal<>& SystemBackKey();
}  // namespace UiNotices

}  // namespace QVCore
