// AudioAutoButton: the click of every pressed control, so no screen has to play it itself. It
// listens to the UI's one notice of a pressed control; a control tagged
// "DontTriggerAutoButtonSound" stays silent, and with sound effects off nothing is asked to play.
#pragma once
#include "core/base_behaviour.h"
#include "engine/base/signal.h"
#include "engine/ui/selectable.h"

class AudioAutoButton final : public QVCore::BaseBehaviour {
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = Selectable::DONT_TRIGGER_AUTO_SOUND_TAG;

    void Awake() override;
    void OnDestroy() override;

private:
    static void OnControlPressed(Selectable& control);

    Signal<Selectable&>::Token m_pressToken = 0;
};
