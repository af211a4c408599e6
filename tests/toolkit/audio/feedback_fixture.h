// FeedbackWorld: the game's start-up as the program makes it (core services over a real
// preferences file, then audio and haptics, started by a Bootstrap waking in a scene), over a
// device of the test's choice, with the haptics back-end swapped for one that writes down its
// pulses. Restart() ends the "process" without any save and starts it again over the same folder.
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/bootstrap.h"
#include "core/core_services.h"
#include "core/lanthorn.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/device/prefs_store.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "tests/support/driver_process.h"
#include "toolkit/audio/feedback_start_up.h"

// Both clocks are stored because game time stands still at time scale 0 while unscaled time runs
// on.
struct Pulse {
    int type;
    double gameTime;
    double realTime;
};

// Writes into a list it does not own, so the list must outlive it; FeedbackWorld clears m_pulses
// on a restart but never replaces it.
class RecordingHaptics final : public HapticsBase {
public:
    explicit RecordingHaptics(std::vector<Pulse>& pulses, bool supported = true)
        : m_pulses(pulses), m_supported(supported) {}
    bool IsSupported() override { return m_supported; }
    void Trigger(int type) override {
        const GameClock& clock = GameClock::Current();
        m_pulses.push_back({type, clock.Time(), clock.UnscaledTime()});
    }

private:
    std::vector<Pulse>& m_pulses;
    bool m_supported;
};

// Every entry plays one of the game's sounds; a few distinct ones so a test can tell them apart.
inline std::vector<QVAudio::SoundEntryData> TestSounds() {
    std::vector<QVAudio::SoundEntryData> sounds;
    for (const auto& entry : QVAudio::AudioSoundList::ENTRIES) sounds.push_back({entry.name, "button_click", 1.0f});
    // Overwrites the entry of that name in place; a name not in ENTRIES changes nothing, so a
    // misspelling here would go unnoticed.
    auto set = [&](const char* name, const char* clip, float volume) {
        for (auto& s : sounds) {
            if (s.name == name) s = {name, clip, volume};
        }
    };
    set("AutoButton", "button_click", 0.8f);
    set("ButtonPositive", "positive", 1.0f);
    set("ButtonNegative", "negative", 1.0f);
    set("MusicMain", "music_theme", 0.5f);
    set("WeaponClash", "weapon_clash", 0.7f);
    return sounds;
}

class FeedbackWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    // Well above the 1024 MB that the haptics tests take as the limit for support.
    static constexpr int64_t ENOUGH_MEMORY_MB = 4096;

    explicit FeedbackWorld(std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>())
        : m_device(std::move(device)) {
        Start();
    }
    ~FeedbackWorld() {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // The order matters. The preferences and the device are made current before Bootstrap is
    // added, and audio and haptics are put on its object first. The recording back-end goes in
    // last, because Haptics() finds its manager in the scene by name.
    void Start() {
        m_prefs = std::make_unique<PrefsStore>(m_dir.string());
        PrefsStore::SetCurrent(m_prefs.get());
        AudioDevice::SetCurrent(m_device.get());
        m_scene = std::make_unique<Scene>();
        m_app = std::make_unique<Application>(*m_scene);
        m_app->AddSystem(*m_device);
        GameObject* startUp = m_scene->CreateGameObject("Bootstrap");
        QVAudio::AddAudioAndHaptics(*startUp, *m_device, TestSounds());
        startUp->AddComponent<QVCore::Bootstrap>();
        m_pulses.clear();
        Haptics().Initialise(std::make_unique<RecordingHaptics>(m_pulses), ENOUGH_MEMORY_MB);
    }

    // Takes down what Start built, users before what they use: the application holds the scene by
    // reference, and the current pointers are cleared before the preferences are freed. No save is
    // called, so unsaved changes are lost; the device itself stays, with its mixer.
    void Stop() {
        m_app->RemoveSystem(*m_device);
        m_app.reset();
        m_scene.reset();
        QVCore::CoreServices::ShutDown();
        AudioDevice::SetCurrent(nullptr);
        PrefsStore::SetCurrent(nullptr);
        m_prefs.reset();
    }

    void Restart() {
        Stop();
        Start();
    }

    void Tick(float seconds) {
        // Whole frames, rounded up: Tick(0.1f) runs 6 and Tick(0.02f) runs 2. The 1e-4 keeps float
        // error in the sum from adding a frame to an exact multiple.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) m_app->Tick(FRAME);
    }

    Application& App() { return *m_app; }
    Scene& GetScene() { return *m_scene; }
    AudioDevice& Device() { return *m_device; }
    // Throws std::bad_cast when the test chose a device that is not a NullAudioDevice.
    NullAudioDevice& Recorder() { return dynamic_cast<NullAudioDevice&>(*m_device); }
    QVAudio::AudioManager& Audio() { return *QVCore::Lanthorn::Instance().Audio()->GetAudioManager(); }
    const QVAudio::AudioSoundList& Sounds() { return *Audio().GetAudioSoundList(); }
    QVHaptics::Haptics::HapticsManager& Haptics() {
        using QVHaptics::Haptics::HapticsManager;
        return *m_scene->Find(HapticsManager::OBJECT_NAME)->GetComponent<HapticsManager>();
    }
    std::vector<Pulse>& Pulses() { return m_pulses; }
    QVCore::SaveDataManager& Store() { return *QVCore::CoreServices::SaveStore(); }

private:
    std::filesystem::path m_dir = MakeTempDir("sf-feedback");
    std::unique_ptr<AudioDevice> m_device;
    std::unique_ptr<PrefsStore> m_prefs;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<Application> m_app;
    std::vector<Pulse> m_pulses;
};
