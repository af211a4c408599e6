// Mixer: the three groups every sound goes through (master, and music and effects under it) and
// the snapshots that move their volumes. A snapshot is a set of target volumes; TransitionTo glides
// the groups to it over a time measured on the game clock (frozen while the game is paused) or on
// the real clock (a menu fading its music while the game is paused). A new transition starts from
// wherever the groups are, so interrupting one never makes the volume jump.
#pragma once
#include <array>
#include <string>

enum class MixerGroup : uint8_t { Master, Music, Sfx };
constexpr int MIXER_GROUP_COUNT = 3;
const char* MixerGroupName(MixerGroup group);   // "master", "music", "sfx"

enum class AudioTime : uint8_t { Game, Real };

struct MixerSnapshot {
    std::string name;
    std::array<float, MIXER_GROUP_COUNT> volumes{1.0f, 1.0f, 1.0f};   // linear gain, by MixerGroup
};

class Mixer {
public:
    // The group's own volume, and what reaches the speaker: music and effects are scaled by master.
    float Volume(MixerGroup group) const { return m_volumes[Index(group)]; }
    float Gain(MixerGroup group) const;

    // seconds <= 0 moves at once.
    void TransitionTo(const MixerSnapshot& snapshot, float seconds, AudioTime time = AudioTime::Game);
    const std::string& SnapshotName() const { return m_snapshot; }   // the latest target
    bool InTransition() const { return m_duration > 0.0f; }

    // Returns true when any volume changed, so a backend only re-applies gains then.
    bool Advance(float gameDelta, float realDelta);

private:
    static size_t Index(MixerGroup group) { return static_cast<size_t>(group); }

    std::array<float, MIXER_GROUP_COUNT> m_volumes{1.0f, 1.0f, 1.0f};
    std::array<float, MIXER_GROUP_COUNT> m_from{1.0f, 1.0f, 1.0f};
    std::array<float, MIXER_GROUP_COUNT> m_to{1.0f, 1.0f, 1.0f};
    std::string m_snapshot;
    float m_duration = 0.0f;   // 0: not moving
    float m_elapsed = 0.0f;
    AudioTime m_time = AudioTime::Game;
};
