/*
 * Plays haptic feedback by calling the activity's decor view through JNI. The constructor looks up
 * the feedback constant, the view and the method once; Trigger then only makes the call. If a
 * lookup fails, m_view stays null and pulses do nothing.
 */
#ifdef __ANDROID__
#include "engine/haptics/haptics_android.h"

#include <SDL.h>
#include <jni.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace {

// A JNIEnv belongs to one thread, so it is asked for at each use and not stored.
JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// A Java exception left pending would break the next JNI call: log it and clear it.
bool Failed(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    Log::Error("haptics: ", what, " failed");
    return true;
}

}  // namespace

HapticsAndroid::HapticsAndroid() {
    JNIEnv* env = Env();
    if (!env) return;
    jclass constants = env->FindClass("android/view/HapticFeedbackConstants");
    if (Failed(env, "finding HapticFeedbackConstants") || !constants) return;
    jfieldID virtualKey = env->GetStaticFieldID(constants, "VIRTUAL_KEY", "I");
    if (Failed(env, "finding VIRTUAL_KEY") || !virtualKey) return;
    m_hapticFeedbackConstantsKey = env->GetStaticIntField(constants, virtualKey);
    env->DeleteLocalRef(constants);

    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return;
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getWindow = env->GetMethodID(activityClass, "getWindow", "()Landroid/view/Window;");
    // A failed method lookup leaves an exception pending, so the call is skipped and Failed below
    // clears it.
    jobject window = getWindow ? env->CallObjectMethod(activity, getWindow) : nullptr;
    if (!Failed(env, "Activity.getWindow") && window) {
        jclass windowClass = env->GetObjectClass(window);
        jmethodID getDecorView = env->GetMethodID(windowClass, "getDecorView", "()Landroid/view/View;");
        jobject view = getDecorView ? env->CallObjectMethod(window, getDecorView) : nullptr;
        if (!Failed(env, "Window.getDecorView") && view) {
            jclass viewClass = env->GetObjectClass(view);
            m_performHaptic = reinterpret_cast<void*>(env->GetMethodID(viewClass, "performHapticFeedback", "(I)Z"));
            // The view must outlast this constructor, and a local reference is not meant to be
            // kept, hence the global one. It is taken last, so a non-null m_view means
            // m_performHaptic is valid too, which Trigger relies on.
            if (!Failed(env, "finding View.performHapticFeedback") && m_performHaptic) m_view = env->NewGlobalRef(view);
            env->DeleteLocalRef(viewClass);
            env->DeleteLocalRef(view);
        }
        env->DeleteLocalRef(windowClass);
        env->DeleteLocalRef(window);
    }
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
}

HapticsAndroid::~HapticsAndroid() {
    if (JNIEnv* env = Env(); env && m_view) env->DeleteGlobalRef(static_cast<jobject>(m_view));
}

bool HapticsAndroid::IsSupported() {
    const long long pages = sysconf(_SC_PHYS_PAGES);
    const long long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot tell; that counts as unsupported.
    if (pages <= 0 || pageSize <= 0) return false;
    return MemoryAllowsHaptics(pages * pageSize / (1024 * 1024));
}

void HapticsAndroid::Trigger(int) {
    JNIEnv* env = Env();
    if (!env || !m_view) return;
    env->CallBooleanMethod(static_cast<jobject>(m_view), reinterpret_cast<jmethodID>(m_performHaptic),
                           static_cast<jint>(m_hapticFeedbackConstantsKey));
    // Clears an exception the call may have thrown, so that later JNI calls still work.
    Failed(env, "View.performHapticFeedback");
}
#endif
