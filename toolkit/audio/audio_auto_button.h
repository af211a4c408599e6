// AudioAutoButton: the click of every pressed control, so no screen has to play it itself. It
// listens to the UI's one notice of a pressed control; a control tagged
// "DontTriggerAutoButtonSound" stays silent, and with sound effects off nothing is asked to play.
// It also gives every pop-up its close sound (ButtonNegative), on the pop-up base's notice that a
// pop-up begins to close, so the back key and every close control sound alike, once each.
#pragma once
#include "core/base_behaviour.h"
#include "core/ui/pop_up_base.h"
#include "engine/base/signal.h"
#include "engine/ui/selectable.h"

class AudioAutoButton final : public QVCore::BaseBehaviour {
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = Selectable::DONT_TRIGGER_AUTO_SOUND_TAG;

    void Awake() override;
    void OnDestroy() override;

private:
    static void OnControlPressed(Selectable& control);
    static void OnPopUpClosing();

    Signal<Selectable&>::Token m_pressToken = 0;
    Signal<QVCore::PopUpBase&>::Token m_closingToken = 0;
};
