// Qorvin: one-line calls into the core framework. Each forwards to the same-named operation of
// Lanthorn's access object and adds nothing on the way; with no core access (before start-up) a
// write does nothing and a read answers its default. Note the argument order of
// IncrementAndSetInt, whose sub-key comes before the increment. The sound and haptics calls are
// compiled with the managers they reach (toolkit/audio), which build on the core.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QVAudio {
struct AudioClipReference;
}  // namespace QVAudio

namespace QVHaptics::Haptics {
enum class HapticType : int;
}  // namespace QVHaptics::Haptics

namespace QVCore {

class Qorvin {
public:
    static void Save();

    static int32_t GetInt(std::string_view bucketKey, int32_t defaultValue = 0, std::string_view subKey = {});
    static void SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey = {});
    static int32_t IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey, int32_t increment);
    static bool GetBool(std::string_view bucketKey, bool defaultValue = false, std::string_view subKey = {});
    static void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    static float GetFloat(std::string_view bucketKey, float defaultValue = 0.0f, std::string_view subKey = {});
    static void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    static int64_t GetLong(std::string_view bucketKey, int64_t defaultValue = 0, std::string_view subKey = {});
    static void SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey = {});
    static std::string GetString(std::string_view bucketKey, std::string_view defaultValue = {}, std::string_view subKey = {});
    static void SetString(std::string_view bucketKey, std::string value, std::string_view subKey = {});
    static std::vector<std::string> GetList(std::string_view bucketKey, std::string_view subKey = {});
    static void SetList(std::string_view bucketKey, std::vector<std::string> value, std::string_view subKey = {});

    static void PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume, int channel, float pitch);
    static void PlaySFX(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, int channel, float pitch);
    static void PlayMusic(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                          std::function<void()> callback, int channel, float pitch);
    // One of the game's named sounds, on the effects channel; pan -1 (left) .. 1 (right) for a
    // sound from a place on screen.
    static void PlaySound(std::string_view name, float pan = 0.0f);
    static void StopSFX(int channel);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);
    static void TriggerHaptics(QVHaptics::Haptics::HapticType type);
    static void ShowPopUpInfo(std::function<void()> closedCallback = nullptr, const std::string& overrideBodyText = "");
};

}  // namespace QVCore
