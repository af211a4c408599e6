// HapticsAndroid: vibration on Android phones, through the view that hosts the game: every pulse
// is the view's standard virtual-key haptic feedback, whatever its type. Phones with less than a
// gigabyte of memory count as unable to vibrate. The class and its implementation (JNI) exist only
// on Android; the memory rule is here for every platform so it can be tested anywhere.
#pragma once
#include "engine/haptics/haptics_base.h"

// The memory rule, which the haptics manager applies on every platform.
namespace AndroidHaptics {
constexpr int MIN_MEMORY_MB = 1024;
constexpr bool MemoryAllowsHaptics(long long systemMemoryMb) { return systemMemoryMb >= MIN_MEMORY_MB; }
}  // namespace AndroidHaptics

#ifdef __ANDROID__
class HapticsAndroid final : public HapticsBase {
public:
    HapticsAndroid();   // reads the virtual-key constant and takes the activity's view
    ~HapticsAndroid() override;
    HapticsAndroid(const HapticsAndroid&) = delete;
    HapticsAndroid& operator=(const HapticsAndroid&) = delete;

    bool IsSupported() override;
    void Trigger(int type) override;

private:
    int m_hapticFeedbackConstantsKey = 0;
    void* m_view = nullptr;            // a JNI global reference to the activity's decor view
    void* m_performHaptic = nullptr;   // jmethodID of View.performHapticFeedback(int)
};
#endif
