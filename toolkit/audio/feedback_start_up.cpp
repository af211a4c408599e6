/*
 * Builds the audio manager and the haptics object at start-up, publishes both through Lanthorn and
 * reports their switches to the automation driver. AddAudioAndHaptics has to run first, because
 * Start looks up the AudioInterface which that function adds to the same object.
 */
#include "toolkit/audio/feedback_start_up.h"

#include "core/lanthorn.h"
#include "engine/drive/automation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "toolkit/audio/audio_auto_button.h"
#include "toolkit/audio/audio_interface.h"

namespace QVAudio {

using QVHaptics::Haptics::HapticsManager;

FeedbackStartUp::~FeedbackStartUp() {
    // The registered callback captures this, so it must be gone before the members are. Zero is
    // the token's value until Start registers a section.
    if (m_stateToken) Automation::RemoveStateSection(m_stateToken);
}

void FeedbackStartUp::Start(GameObject& startUpObject) {
    m_audio = std::make_unique<AudioManager>();
    m_audio->Initialise(startUpObject.GetComponent<Interface::AudioInterface>());
    QVCore::Lanthorn::Instance().InitialiseAudioLanthorn(m_audio.get());
    startUpObject.AddComponent<AudioAutoButton>();

    GameObject* hapticsObject = startUpObject.GetScene().CreateGameObject(HapticsManager::OBJECT_NAME);
    HapticsManager* haptics = hapticsObject->AddComponent<HapticsManager>();
    haptics->Initialise();
    m_haptics = haptics;
    QVCore::Lanthorn::Instance().InitialiseHapticsLanthorn(haptics);

    m_stateToken = Automation::AddStateSection([this](nlohmann::json& state) {
        // The haptics object belongs to the scene and can go first, so the Ref is asked at each
        // report, and a missing manager reads as off.
        const HapticsManager* haptics = m_haptics.Get();
        state["switches"] = {{"sfx", m_audio->SFXEnabled()},
                             {"music", m_audio->MusicEnabled()},
                             {"haptics", haptics && haptics->Enabled()}};
    });
}

void AddAudioAndHaptics(GameObject& startUpObject, AudioDevice& device, const std::vector<SoundEntryData>& sounds) {
    startUpObject.AddComponent<Interface::AudioInterface>(device, AudioSoundList::Load(sounds, device));
    QVCore::CoreServices::SetFeedbackServices(std::make_unique<FeedbackStartUp>());
}

}  // namespace QVAudio
