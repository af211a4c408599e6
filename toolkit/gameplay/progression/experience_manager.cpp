/*
 * Passes points on to the Experience beside it, sends out what changed and, when saving is on,
 * writes level and points to the preferences. Init has to find the Experience first; until then
 * GiveXP does nothing.
 */
#include "toolkit/gameplay/progression/experience_manager.h"

#include "engine/base/log.h"
#include "engine/device/prefs_store.h"
#include "engine/scene/game_object.h"

namespace QVGameplay {
namespace {

int LoadInt(const char* key) {
    const PrefsStore* prefs = PrefsStore::Current();
    return prefs ? prefs->GetInt(key, 0) : 0;
}

void StoreInt(const char* key, int value) {
    if (PrefsStore* prefs = PrefsStore::Current()) prefs->SetInt(key, value);
}

}  // namespace

void ExperienceManager::Init() {
    m_xp = GetComponent<Experience>();
    if (!m_xp) {
        Log::Error("ExperienceManager on \"", GetGameObject().Name(), "\" has no Experience beside it");
        return;
    }
    if (m_saveBetweenBoots) m_xp->Init(LoadInt(CURRENT_LEVEL), LoadInt(CURRENT_XP));
}

void ExperienceManager::GiveXP(int xp) {
    if (!m_xp) return;
    // The new level is announced before the progress, so listeners to XPChanged hear of a fraction
    // that belongs to a level already announced.
    if (m_xp->GiveXP(xp)) {
        LevelUp.Send(m_xp->Level(), m_xp->GetReward(m_xp->Level()));
        if (m_saveBetweenBoots) StoreInt(CURRENT_LEVEL, m_xp->Level());
    }
    XPChanged.Send(m_xp->CurrentXPNormalized());
    if (m_saveBetweenBoots) StoreInt(CURRENT_XP, m_xp->CurrentXP());
}

}  // namespace QVGameplay
