/*
 * Gates vibration requests on device support and the player's saved switch before they reach the
 * back-end. Initialise takes the back-end and settles support, and Trigger then applies both
 * checks to each pulse, including those of a burst routine. Control presses arrive through a
 * signal connected in Awake and are sent by way of Lanthorn, not directly to this object.
 */
#include "toolkit/audio/haptics_manager.h"

#include "core/lanthorn.h"
#include "core/save/framework_buckets.h"
#include "engine/base/random.h"
#include "engine/device/device_info.h"
#include "engine/haptics/haptics_android.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"

namespace QVHaptics::Haptics {

void HapticsManager::Initialise() { Initialise(CreatePlatformHaptics(), DeviceInfo::SystemMemoryMegabytes()); }

void HapticsManager::Initialise(std::unique_ptr<HapticsBase> haptics, int64_t systemMemoryMegabytes) {
    // The application was given the old back-end by reference, so that one must be removed before
    // the assignment below destroys it.
    LeaveApplication();
    m_haptics = std::move(haptics);
    // Evaluated left to right: a null back-end or too little memory gives false without
    // IsSupported being asked.
    m_supported = m_haptics && AndroidHaptics::MemoryAllowsHaptics(systemMemoryMegabytes) && m_haptics->IsSupported();
    if (m_haptics && (m_app = Application::Current())) m_app->AddSystem(*m_haptics);
}

void HapticsManager::Awake() { m_pressToken = Selectable::ControlPressed().Connect(OnControlPressed); }

void HapticsManager::OnDestroy() {
    Selectable::ControlPressed().Disconnect(m_pressToken);
    LeaveApplication();
    BaseBehaviour::OnDestroy();
}

void HapticsManager::LeaveApplication() {
    // The program may end its Application before the scene; then there is nothing to leave.
    if (m_app && Application::Current() == m_app) m_app->RemoveSystem(*m_haptics);
    m_app = nullptr;
}

bool HapticsManager::Enabled() const {
    const QVCore::Lanthorn::CoreAccess* core = QVCore::Lanthorn::Instance().Core();
    // Without core access the switch reads as on, the same default as for a save that lacks the
    // key.
    return core ? core->GetBool(QVCore::BucketHapticManager::HAPTIC_ENABLED, true) : true;
}

void HapticsManager::SetEnabled(bool enabled) {
    if (QVCore::Lanthorn::CoreAccess* core = QVCore::Lanthorn::Instance().Core()) {
        core->SetBool(QVCore::BucketHapticManager::HAPTIC_ENABLED, enabled);
    }
}

void HapticsManager::Trigger(HapticType type) {
    if (m_haptics && m_supported && Enabled()) m_haptics->Trigger(static_cast<int>(type));
}

void HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                  bool useRealTime) {
    StartRoutine(Burst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime));
}

Routine HapticsManager::Burst(int amount, float timeBetween, HapticType type, bool useRealTime) {
    // Its own clock-seeded generator: a burst must not move the shared, seeded sequence.
    SystemRandom random;
    // An amount of zero or less gives no pulse. A pulse silenced by the switch still takes its
    // wait, so the burst keeps its length. With timeBetween 0.2 and a draw of 0.5 the wait is 0.1
    // seconds.
    for (int i = 0; i < amount; ++i) {
        Trigger(type);
        const float wait = timeBetween * static_cast<float>(random.NextDouble());
        if (useRealTime) {
            co_await RealSeconds(wait);
        } else {
            co_await Seconds(wait);
        }
    }
}

void HapticsManager::OnControlPressed(Selectable& control) {
    QVCore::Lanthorn::HapticsAccess* haptics = QVCore::Lanthorn::Instance().Haptics();
    if (!haptics || !haptics->GetEnabled()) return;
    if (control.GetGameObject().CompareTag(DONT_TRIGGER_HAPTIC_TAG)) return;
    haptics->Trigger(HapticType::SELECTION);
}

}  // namespace QVHaptics::Haptics
