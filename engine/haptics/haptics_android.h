// HapticsAndroid: vibration on Android phones, through the view that hosts the game: every pulse
// is the view's standard virtual-key haptic feedback, whatever its type. Phones with less than a
// gigabyte of memory count as unable to vibrate. The implementation (JNI) is compiled only for
// Android; the memory rule is here for every platform so it can be tested anywhere.
#pragma once
#include "engine/haptics/haptics_base.h"

class HapticsAndroid final : public HapticsBase {
public:
    static constexpr int MIN_MEMORY_MB = 1024;
    static constexpr bool MemoryAllowsHaptics(long long systemMemoryMb) { return systemMemoryMb >= MIN_MEMORY_MB; }

#ifdef __ANDROID__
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
#endif
};
