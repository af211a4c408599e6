/*
 * Opens a sound device, hooks it into the application and reports its condition in the driver's
 * state. The constructor makes the device current, adds it as a system and registers a callback
 * that reads it when the state is filled. The destructor undoes these steps while the device it
 * owns still exists.
 */
#include "app/audio_backend.h"

#include <algorithm>

#include "engine/audio/null/null_audio_device.h"
#include "engine/audio/openal/openal_audio_device.h"
#include "engine/drive/automation.h"
#include "engine/scene/application.h"

namespace {

constexpr size_t STATE_RECENT_PLAYS = 32;   // enough for a test to look back over a few frames

nlohmann::json PlayJson(const PlayRecord& play) {
    return {{"clip", play.clip},     {"kind", PlayKindName(play.kind)}, {"group", MixerGroupName(play.group)},
            {"volume", play.volume}, {"gain", play.gain},               {"pitch", play.pitch},
            {"loop", play.looping},  {"time", play.gameTime},           {"frame", play.frame},
            {"pan", play.pan}};
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioBackendChoice choice, bool headless) {
    const bool wantOpenAl = choice == AudioBackendChoice::OpenAl || (choice == AudioBackendChoice::Auto && !headless);
    if (wantOpenAl) {
        // A null result from Open falls through to the null device, so callers get a device they
        // can dereference.
        if (std::unique_ptr<AudioDevice> device = OpenAlAudioDevice::Open()) return device;
    }
    return std::make_unique<NullAudioDevice>();
}

AudioBackend::AudioBackend(Application& app, AudioBackendChoice choice, bool headless)
    : m_app(app), m_device(OpenAudioDevice(choice, headless)) {
    AudioDevice::SetCurrent(m_device.get());
    m_app.AddSystem(*m_device);
    // The callback holds a raw device pointer, so it must be unregistered before m_device is
    // destroyed.
    m_stateToken = Automation::AddStateSection([device = m_device.get()](nlohmann::json& state) {
        const Mixer& mixer = device->GetMixer();
        nlohmann::json audio = {{"backend", device->BackendName()}, {"snapshot", mixer.SnapshotName()}};
        for (MixerGroup group : {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sfx}) {
            audio["volumes"][MixerGroupName(group)] = mixer.Volume(group);
        }
        // The cast fails for OpenAL, whose section therefore has no play_count or plays.
        if (const auto* recorder = dynamic_cast<const NullAudioDevice*>(device)) {
            audio["play_count"] = recorder->PlayCount();
            nlohmann::json plays = nlohmann::json::array();
            const auto& all = recorder->Plays();
            // Taking the smaller value keeps the unsigned subtraction from wrapping: 40 plays
            // start at index 8, 5 plays at 0.
            for (size_t i = all.size() - std::min(all.size(), STATE_RECENT_PLAYS); i < all.size(); ++i) {
                plays.push_back(PlayJson(all[i]));
            }
            audio["plays"] = std::move(plays);
        }
        state["audio"] = std::move(audio);
    });
}

AudioBackend::~AudioBackend() {
    Automation::RemoveStateSection(m_stateToken);
    m_app.RemoveSystem(*m_device);
    AudioDevice::SetCurrent(nullptr);
}
