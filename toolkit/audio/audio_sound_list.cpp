/*
 * Ties sound names to the list's fields through one table, which both the lookup by name and the
 * loading from data walk in order. A field that the data does not name keeps its default
 * reference.
 */
#include "toolkit/audio/audio_sound_list.h"

#include "engine/audio/sound_folder.h"

namespace QVAudio {

// Name and field come from the same word, so they cannot drift apart.
#define SF_SOUND_ENTRY(name) Entry{#name, &AudioSoundList::name}
// The size must match the entries: a larger one would leave entries without a name for Find to
// compare.
const std::array<AudioSoundList::Entry, 21> AudioSoundList::ENTRIES = {
    SF_SOUND_ENTRY(Example),        SF_SOUND_ENTRY(ButtonPositive),    SF_SOUND_ENTRY(ButtonNegative),
    SF_SOUND_ENTRY(AutoButton),     SF_SOUND_ENTRY(UpgradeButton),     SF_SOUND_ENTRY(Talk),
    SF_SOUND_ENTRY(NewRecord),      SF_SOUND_ENTRY(PrizeBoxCoins),     SF_SOUND_ENTRY(PrizeBoxTopReward),
    SF_SOUND_ENTRY(PrizeBoxKeyUnlocked), SF_SOUND_ENTRY(MusicMain),    SF_SOUND_ENTRY(MusicMenu),
    SF_SOUND_ENTRY(WeaponDrawn),    SF_SOUND_ENTRY(WeaponClash),       SF_SOUND_ENTRY(BodyHit),
    SF_SOUND_ENTRY(SoldierDeath),   SF_SOUND_ENTRY(CoinArrived),       SF_SOUND_ENTRY(CastleExplosion),
    SF_SOUND_ENTRY(LevelComplete),  SF_SOUND_ENTRY(StrokeRejected),
    SF_SOUND_ENTRY(BrickKnock),
};
#undef SF_SOUND_ENTRY

const AudioClipReference* AudioSoundList::Find(std::string_view name) const {
    for (const Entry& entry : ENTRIES) {
        // The pointer leads into this list, so it is good only while the list lives.
        if (name == entry.name) return &(this->*entry.field);
    }
    return nullptr;
}

AudioSoundList AudioSoundList::Load(const std::vector<SoundEntryData>& data, AudioDevice& device) {
    AudioSoundList list;
    for (const SoundEntryData& entry : data) {
        for (const Entry& known : ENTRIES) {
            // Unknown names are skipped without a message, and if a name comes twice the later
            // entry wins.
            if (entry.name != known.name) continue;
            AudioClipReference& ref = list.*known.field;
            ref.audioClip = device.LoadClip(SoundFolder::SoundPath(entry.clip));
            ref.volume = entry.volume;
        }
    }
    return list;
}

}  // namespace QVAudio
