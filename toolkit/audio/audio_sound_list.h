// AudioSoundList: every named sound the game and its toolkit play, authored in
// assets/data/sounds.json as the name of one of our WAV files and a volume. The toolkit's entries
// come first, in their fixed order; the game's own battle sounds follow. Game code plays these by
// name (the constants below) through Qorvin::PlaySound, always on the effects channel.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/audio/audio_clip_reference.h"

namespace QVAudio {

// What the file says of one entry, before any clip is loaded.
struct SoundEntryData {
    std::string name;
    std::string clip;     // a WAV of the sound folder, without ".wav"
    float volume = 1.0f;
};

struct AudioSoundList {
    // The game's own sounds, for Qorvin::PlaySound.
    static constexpr const char* WEAPON_DRAWN = "WeaponDrawn";
    static constexpr const char* WEAPON_CLASH = "WeaponClash";
    static constexpr const char* BODY_HIT = "BodyHit";
    static constexpr const char* SOLDIER_DEATH = "SoldierDeath";
    static constexpr const char* COIN_ARRIVED = "CoinArrived";
    static constexpr const char* CASTLE_EXPLOSION = "CastleExplosion";
    static constexpr const char* LEVEL_COMPLETE = "LevelComplete";
    static constexpr const char* STROKE_REJECTED = "StrokeRejected";
    static constexpr const char* BRICK_KNOCK = "BrickKnock";

    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
    AudioClipReference WeaponDrawn;
    AudioClipReference WeaponClash;
    AudioClipReference BodyHit;
    AudioClipReference SoldierDeath;
    AudioClipReference CoinArrived;
    AudioClipReference CastleExplosion;
    AudioClipReference LevelComplete;
    AudioClipReference StrokeRejected;
    AudioClipReference BrickKnock;

    struct Entry {
        const char* name;
        AudioClipReference AudioSoundList::*field;
    };
    static const std::array<Entry, 21> ENTRIES;   // in list order

    const AudioClipReference* Find(std::string_view name) const;

    // Loads each entry's clip on the device from the sound folder; the data must name every entry
    // (the sounds.json reader makes sure of it).
    static AudioSoundList Load(const std::vector<SoundEntryData>& data, AudioDevice& device);
};

}  // namespace QVAudio
