// HapticsManager: whether a vibration may play (the device can, and the player's switch is on),
// single pulses, timed bursts, and a selection pulse for every pressed control not tagged
// "DontTriggerHaptic". Support is decided once at start-up: the back-end must say it can vibrate
// and the machine needs at least a gigabyte of memory, the phone rule. The switch is read from the
// save store at every use, so a burst already running goes quiet the moment it is turned off.
// The manager owns the back-end and adds it to the running Application for its frame slot.
#pragma once
#include <cstdint>
#include <memory>

#include "core/base_behaviour.h"
#include "engine/base/signal.h"
#include "engine/haptics/haptics_base.h"
#include "engine/ui/selectable.h"

class Application;

namespace QVHaptics::Haptics {

enum class HapticType : int {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7,
};

class HapticsManager final : public QVCore::BaseBehaviour {
public:
    using HapticType = ::QVHaptics::Haptics::HapticType;
    static constexpr const char* OBJECT_NAME = "Haptics";
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = Selectable::DONT_TRIGGER_HAPTIC_TAG;

    // The platform's back-end on this machine.
    void Initialise();
    void Initialise(std::unique_ptr<HapticsBase> haptics, int64_t systemMemoryMegabytes);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Supported() const { return m_supported; }

    void Trigger(HapticType type);
    // `amount` pulses, each followed by a random wait of up to `timeBetween` seconds, in real time
    // or in game time (which stops while the game is paused).
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);

    void Awake() override;
    void OnDestroy() override;

private:
    void LeaveApplication();
    Routine Burst(int amount, float timeBetween, HapticType type, bool useRealTime);
    static void OnControlPressed(Selectable& control);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
    Application* m_app = nullptr;   // where the back-end takes its frame slot
    Signal<Selectable&>::Token m_pressToken = 0;
};

}  // namespace QVHaptics::Haptics
