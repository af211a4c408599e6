// ExperienceManager: the experience bar of the game, an Experience on the same object, with the
// notices the experience widget follows. When saveBetweenBoots is set, the level and the points
// are kept directly in the preferences store ("current_level", "current_xp") and the bar resumes
// from them; otherwise every run starts at level 0.
#pragma once
#include "core/singleton_component.h"
#include "engine/base/signal.h"
#include "toolkit/gameplay/economy/experience.h"

namespace QVGameplay {

class ExperienceManager final : public QVCore::SingletonComponent<ExperienceManager> {
public:
    static constexpr const char* CURRENT_XP = "current_xp";
    static constexpr const char* CURRENT_LEVEL = "current_level";

    static inline Signal<float> XPChanged;          // the normalised progress within the level
    static inline Signal<int, int> LevelUp;         // the new level, its reward

    explicit ExperienceManager(bool saveBetweenBoots = false) : m_saveBetweenBoots(saveBetweenBoots) {}

    void Init() override;
    void GiveXP(int xp);

    // Those of the Experience; 0 when the object carries none (logged at Init).
    int Level() const { return m_xp ? m_xp->Level() : 0; }
    int CurrentXP() const { return m_xp ? m_xp->CurrentXP() : 0; }
    int MaxLevel() const { return m_xp ? m_xp->MaxLevel() : 0; }
    float CurrentXPNormalized() const { return m_xp ? m_xp->CurrentXPNormalized() : 0.0f; }

private:
    bool m_saveBetweenBoots;
    Experience* m_xp = nullptr;
};

}  // namespace QVGameplay
