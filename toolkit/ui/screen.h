// Screen: the root component of every screen template. The screen stack (ScreenManager) makes,
// hides and destroys screens; a screen itself only answers the two ways a player leaves it: the
// back control (and the device's back key while no pop-up is open) and a press on the dimmed area
// around it. Both pop the top screen unless a screen says otherwise.
#pragma once
#include "core/base_behaviour.h"

namespace QVUserInterface {

class Screen : public QVCore::BaseBehaviour {
public:
    virtual void OnBackPressed();
    virtual void OnBlackClicked();
};

}  // namespace QVUserInterface
