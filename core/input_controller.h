// QVInputController: the framework's record of the fingers, behind the core access's pointer
// queries. The engine tracks one pointer (the mouse or the first finger), so finger 0 is the only
// recorded finger; any other index answers false, as does every finger while input is blocked:
// while a pop-up of an input-blocking kind is open (from its showing until its object is gone),
// so a press meant for a pop-up never also draws or steers in the game beneath it. A pop-up's
// kind is the name of its template's object ("PopUpInfo").
#pragma once
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/scene/ref.h"

namespace QVCore {

class PopUpBase;

class QVInputController {
public:
    static constexpr int FINGER_COUNT = 1;
    // Every pop-up of the game is modal over the battle.
    static inline const std::vector<std::string> DEFAULT_INPUT_BLOCKING_KINDS = {
        "PopUpInfo", "PopUpSettings", "OfflineEarningsPopUp", "PopUpCosmeticUnlock", "PopUpProgressReward"};

    QVInputController();
    ~QVInputController();
    QVInputController(const QVInputController&) = delete;
    QVInputController& operator=(const QVInputController&) = delete;

    void SetInputBlockingKinds(std::vector<std::string> kinds) { m_inputBlockingKinds = std::move(kinds); }
    bool IsInputBlocked() const;

    bool GetMouseButtonDown(int fingerIndex) const;   // went down this frame
    bool GetMouseButtonUp(int fingerIndex) const;     // came up this frame
    bool GetMouseButton(int fingerIndex) const;       // held

    // No full-screen advert exists in this game; the hook stays so the gate reads as it is meant.
    bool IsAdvertShowing() const { return false; }

private:
    bool Answers(int fingerIndex) const;
    void OnPopUpShown(PopUpBase& popup);
    void OnPopUpClosed(PopUpBase& popup);

    std::vector<std::string> m_inputBlockingKinds = DEFAULT_INPUT_BLOCKING_KINDS;
    std::vector<Ref<PopUpBase>> m_blockingPopUps;
    Signal<PopUpBase&>::Token m_shownToken = 0;
    Signal<PopUpBase&>::Token m_closedToken = 0;
};

}  // namespace QVCore
