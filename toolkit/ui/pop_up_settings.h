// PopUpSettings: the settings pop-up that the settings button opens. It draws two switches, sound
// effects and haptics, each as a small animated toggle, and a close control. The switches live in
// the audio and haptics managers, which also store them, so the pop-up only reads and flips them;
// they keep their values after it closes. The haptics row is hidden on a device that cannot
// vibrate. Feedback and privacy-policy controls exist in the template but stay hidden.
#pragma once
#include "core/ui/pop_up_base.h"
#include "engine/scene/ref.h"

namespace QVCore {
class UIAnimator;
}

namespace QVUserInterface {

class PopUpSettings final : public QVCore::PopUpBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    // What the template points the pop-up at; the sound toggle may be absent.
    struct Wiring {
        QVCore::UIAnimator* soundToggle = nullptr;
        GameObject* hapticToggleGroup = nullptr;
        QVCore::UIAnimator* hapticToggle = nullptr;
        GameObject* feedbackButton = nullptr;
        GameObject* privacyPolicyButton = nullptr;
    };
    void Wire(const Wiring& wiring);

    void Start() override;

    void OnSoundTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    void OnPrivacyPolicyPressed() {}
    // Redraw the toggles in their resting states from the switches.
    void ConfigureSound();
    void ConfigureHaptic();

private:
    static void PlayButtonSound(bool positive);
    // A switch has just moved: its toggle slides and the matching click plays.
    static void ShowSwitched(QVCore::UIAnimator* toggle, bool enabled);

    Ref<QVCore::UIAnimator> m_soundToggle;
    Ref<GameObject> m_hapticToggleGroup;
    Ref<QVCore::UIAnimator> m_hapticToggle;
    Ref<GameObject> m_feedbackButton;
    Ref<GameObject> m_privacyPolicyButton;
};

}  // namespace QVUserInterface
