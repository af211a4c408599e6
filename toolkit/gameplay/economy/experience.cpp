/*
 * Tracks a level and its points against the table. Init sets the level and caches the targets on
 * either side of it, GiveXP moves them along together, and CurrentXPNormalized reads the bar from
 * them.
 */
#include "toolkit/gameplay/economy/experience.h"

#include <algorithm>

#include "engine/base/log.h"
#include "toolkit/gameplay/economy/economy_math.h"

namespace QVGameplay {

void Experience::Awake() {
    // An Init made before waking, such as one restoring a save, must not be reset to level 0.
    if (!m_initialized) Init(0, 0);
}

int Experience::TargetOf(int level) const {
    const auto& table = m_xpData->levelData;
    // The index is not checked here, so callers pass a level already clamped to the table.
    return table.empty() ? 0 : table[static_cast<size_t>(level)].nextLevelXP;
}

void Experience::Init(int level, int currentXP) {
    m_maxLevel = static_cast<int>(m_xpData->levelData.size());
    const int last = std::max(m_maxLevel - 1, 0);
    if (level < 0 || level > last) {
        Log::Error("experience level ", level, " is outside the table of ", m_maxLevel, " levels; using level ",
                   std::clamp(level, 0, last));
        level = std::clamp(level, 0, last);
    }
    m_level = level;
    m_currentXP = currentXP;
    m_currentXPTarget = TargetOf(level);
    m_lastXPTarget = level >= 1 ? TargetOf(level - 1) : 0;
    m_initialized = true;
}

bool Experience::GiveXP(int xp) {
    // True only before Init or with an empty table, since the level otherwise stays at most
    // m_maxLevel - 1.
    if (m_level >= m_maxLevel) return false;
    m_currentXP = SaturateToInt32(static_cast<int64_t>(m_currentXP) + xp);
    if (m_currentXP < m_currentXPTarget) return false;
    // With targets 100 and 250, going from 80 to 130 points leaves 30 within the new level, or
    // keeps 130 as a running total.
    if (!m_accumulativeXP) m_currentXP -= m_currentXPTarget;
    m_level = std::min(m_level + 1, m_maxLevel - 1);
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = TargetOf(m_level);
    return true;
}

int Experience::GetReward(int) const {
    const auto& table = m_xpData->levelData;
    return table.empty() ? 0 : table[static_cast<size_t>(m_level)].reward;
}

float Experience::CurrentXPNormalized() const {
    const float span = m_accumulativeXP ? static_cast<float>(m_currentXPTarget - m_lastXPTarget)
                                        : static_cast<float>(m_currentXPTarget);
    if (span <= 0.0f) return 1.0f;
    // A total of 130 between targets 100 and 250 gives 30 / 150 = 0.2.
    const float into = m_accumulativeXP ? static_cast<float>(m_currentXP - m_lastXPTarget) : static_cast<float>(m_currentXP);
    return into / span;
}

}  // namespace QVGameplay
