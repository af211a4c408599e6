// FeedbackStartUp: how the start-up component brings up sound and vibration. The program calls
// AddAudioAndHaptics on the start-up object before its Bootstrap wakes; the Bootstrap then, right
// after the core services, makes the audio manager over the object's AudioInterface (with the
// click of pressed controls) and a "Haptics" object carrying the haptics manager, and hands both
// to Lanthorn. While they exist the driver's state carries their switches:
//     "switches": {"sfx": true, "music": true, "haptics": true}
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/core_services.h"
#include "engine/scene/ref.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/audio/haptics_manager.h"

class AudioDevice;
class GameObject;

namespace QVAudio {

class FeedbackStartUp final : public QVCore::CoreServices::FeedbackServices {
public:
    ~FeedbackStartUp() override;

    void Start(GameObject& startUpObject) override;

    AudioManager* Audio() const { return m_audio.get(); }
    QVHaptics::Haptics::HapticsManager* Haptics() const { return m_haptics.Get(); }

private:
    std::unique_ptr<AudioManager> m_audio;
    Ref<QVHaptics::Haptics::HapticsManager> m_haptics;
    uint64_t m_stateToken = 0;
};

// Authors the audio interface on the start-up object (the sound list loaded on the device) and
// hands the start of audio and haptics to the core services.
void AddAudioAndHaptics(GameObject& startUpObject, AudioDevice& device, const std::vector<SoundEntryData>& sounds);

}  // namespace QVAudio
