// Experience: an experience bar with levels, counted either as a running total (accumulative: level
// i is left when the total reaches entry i's target) or within the level (the points drop by the
// target at each level-up). At most one level is gained per GiveXP, however much is given, and the
// level never passes the table's last entry.
//
// A stored level outside the table (an old or damaged save) is brought back into it with a logged
// error instead of reading past the table, and at a level whose target equals the previous one
// (the repeated last entry) the bar reads full rather than dividing by zero.
#pragma once
#include "engine/scene/component.h"
#include "toolkit/gameplay/economy/exp_data.h"

namespace QVGameplay {

class Experience final : public Component {
public:
    Experience(const ExpData* xpData, bool accumulativeXP) : m_xpData(xpData), m_accumulativeXP(accumulativeXP) {}

    void Awake() override;

    void Init(int level, int currentXP);
    bool GiveXP(int xp);            // true when a level was gained
    int GetReward(int level) const; // the current level's reward; the argument is not used

    int Level() const { return m_level; }
    int CurrentXP() const { return m_currentXP; }
    int MaxLevel() const { return m_maxLevel; }
    float CurrentXPNormalized() const;

private:
    int TargetOf(int level) const;

    const ExpData* m_xpData;
    bool m_accumulativeXP = true;
    bool m_initialized = false;
    int m_level = 0;
    int m_currentXP = 0;
    int m_currentXPTarget = 0;
    int m_lastXPTarget = 0;
    int m_maxLevel = 0;
};

}  // namespace QVGameplay
