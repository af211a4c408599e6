// Lanthorn: the one facade object through which the game reaches the core framework. It carries
// three access objects, each empty until the start-up component (Bootstrap) sets it: the core
// access (save store, information pop-up, pointer input), the audio access and the haptics access. An access whose
// service is absent does nothing and answers defaults, so code that runs before start-up, or in a
// test without it, cannot crash on a missing service.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"

namespace QVAudio {
class AudioManager;
struct AudioClipReference;
struct AudioSoundList;
}  // namespace QVAudio

namespace QVHaptics::Haptics {
class HapticsManager;
enum class HapticType : int;
}  // namespace QVHaptics::Haptics

namespace QVCore {

class CoreUI;
class SaveDataManager;
class QVInputController;

class Lanthorn {
public:
    class CoreAccess {
    public:
        CoreAccess(SaveDataManager* saveDataManager, CoreUI* coreUI, QVInputController* inputController);

        int32_t GetInt(std::string_view bucketKey, int32_t defaultValue, std::string_view subKey = {}) const;
        bool GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey = {}) const;
        float GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey = {}) const;
        int64_t GetLong(std::string_view bucketKey, int64_t defaultValue, std::string_view subKey = {}) const;
        std::string GetString(std::string_view bucketKey, std::string_view defaultValue, std::string_view subKey = {}) const;
        std::vector<std::string> GetList(std::string_view bucketKey, std::string_view subKey = {}) const;

        void SetInt(std::string_view bucketKey, int32_t value, std::string_view subKey = {});
        void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
        void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
        void SetLong(std::string_view bucketKey, int64_t value, std::string_view subKey = {});
        void SetString(std::string_view bucketKey, std::string value, std::string_view subKey = {});
        void SetList(std::string_view bucketKey, std::vector<std::string> list, std::string_view subKey = {});

        void DeleteKey(std::string_view bucketKey, std::string_view subKey = {});
        void SaveBucketData();

        // Opens the information pop-up; without a core UI nothing opens and the callback never runs.
        void ShowPopUpInfo(std::function<void()> closedCallback = nullptr, const std::string& overrideBodyText = "");

        bool GetMouseButtonDown(int fingerIndex) const;
        bool GetMouseButtonUp(int fingerIndex) const;
        bool GetMouseButton(int fingerIndex) const;

        SaveDataManager* GetSaveDataManager() const { return m_saveDataManager; }

    private:
        SaveDataManager* m_saveDataManager;
        Ref<CoreUI> m_coreUI;   // a scene object, gone with its scene
        QVInputController* m_inputController;
    };

    // The audio and haptics accesses forward to managers that live above the core
    // (toolkit/audio), so their forwarding bodies are compiled there, beside what they call.
    class AudioAccess {
    public:
        using Callback = std::function<void()>;

        explicit AudioAccess(QVAudio::AudioManager* audioManager) : m_audioManager(audioManager) {}

        void PlaySFX(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                     Callback callback, int channel, float pitch);
        void PlayMusic(const QVAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                       Callback callback, int channel, float pitch);
        void PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume, int channel, float pitch);
        // One of the game's named sounds (AudioSoundList), once, on the effects channel.
        void PlaySound(std::string_view name, float pan = 0.0f);
        void SetChannelVolume(int channel, float volume);
        void SetChannelVolumeInTime(int channel, float volume, float time);
        void Stop(int channel);

        const QVAudio::AudioSoundList* GetAudioSoundList() const;
        bool SFXEnabled() const;
        void SetSFXEnabled(bool enabled);
        bool MusicEnabled() const;
        void SetMusicEnabled(bool enabled);

        QVAudio::AudioManager* GetAudioManager() const { return m_audioManager; }

    private:
        QVAudio::AudioManager* m_audioManager;
    };

    class HapticsAccess {
    public:
        explicit HapticsAccess(QVHaptics::Haptics::HapticsManager* hapticsManager)
            : m_hapticsManager(hapticsManager) {}

        void Trigger(QVHaptics::Haptics::HapticType type);
        void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, QVHaptics::Haptics::HapticType hapticType,
                          bool useRealTime);
        bool GetSupported() const;
        bool GetEnabled() const;
        void SetEnabled(bool enabled);

    private:
        QVHaptics::Haptics::HapticsManager* m_hapticsManager;
    };

    static Lanthorn& Instance();

    CoreAccess* Core() const { return m_coreAccess.get(); }
    AudioAccess* Audio() const { return m_audioAccess.get(); }
    HapticsAccess* Haptics() const { return m_hapticsAccess.get(); }

    // Only the start-up component calls this; the core access is made once.
    void InitialiseCoreLanthorn(SaveDataManager* saveDataManager, CoreUI* coreUI, QVInputController* inputController);
    // A new audio access for the given manager, replacing any earlier one.
    void InitialiseAudioLanthorn(QVAudio::AudioManager* audioManager);
    // The haptics access is made once.
    void InitialiseHapticsLanthorn(QVHaptics::Haptics::HapticsManager* hapticsManager);
    // Drops every access (the core services are being torn down).
    void Reset();

private:
    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
};

}  // namespace QVCore
