/*
 * Reads and writes the music switch through Lanthorn's audio access and keeps no copy of it, so
 * the pictures are worked out afresh at Start and after a press.
 */
#include "toolkit/ui/sound_toggle_widget.h"

#include "core/lanthorn.h"
#include "engine/scene/game_object.h"

namespace QVGameplay {

using QVCore::Lanthorn;

void SoundToggleWidget::Wire(GameObject* on, GameObject* off) {
    m_on = on;
    m_off = off;
}

void SoundToggleWidget::Start() { UpdateVisuals(); }

void SoundToggleWidget::OnMusicTooglePressed() {
    if (Lanthorn::AudioAccess* audio = Lanthorn::Instance().Audio()) {
        const bool enabled = !audio->MusicEnabled();
        audio->SetMusicEnabled(enabled);
        audio->SetSFXEnabled(enabled);
    }
    UpdateVisuals();
}

void SoundToggleWidget::UpdateVisuals() {
    const Lanthorn::AudioAccess* audio = Lanthorn::Instance().Audio();
    // Without audio access the music counts as off, so the off picture shows.
    const bool music = audio && audio->MusicEnabled();
    if (GameObject* on = m_on.Get()) on->SetActive(music);
    if (GameObject* off = m_off.Get()) off->SetActive(!music);
}

}  // namespace QVGameplay
