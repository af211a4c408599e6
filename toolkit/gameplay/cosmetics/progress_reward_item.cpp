/*
 * Loads the next cosmetic item with its saved progress and draws both on the card. Config drives
 * it: GetUnlockData copies the item and its percentage into the members, a full item is passed
 * over, and UpdateDisplay turns the percentage into text and fills. If no item can be loaded,
 * Config returns false before it touches the display.
 */
#include "toolkit/gameplay/cosmetics/progress_reward_item.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/text/number_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/gameplay/cosmetics/cosmetic_manager.h"
#include "toolkit/gameplay/cosmetics/progress_reward_manager.h"

namespace QVGameplay {

ProgressRewardItem::ProgressRewardItem(const Parts& parts)
    : m_displayImage(parts.displayImage),
      m_fillImageDisplay(parts.fillImageDisplay),
      m_fillImageBar(parts.fillImageBar),
      m_progressDisplayText(parts.progressDisplayText),
      m_percentageFormat(parts.percentageFormat) {}

bool ProgressRewardItem::Config(int levelForOverride) {
    m_levelForOverride = levelForOverride;
    if (!GetUnlockData()) return false;
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    // CosmeticManager needs no null check inside, because GetUnlockData succeeds only when the
    // manager exists.
    if (rewards && m_currentProgress >= ProgressRewardManager::TARGET_PERCENT) {
        // Full already: the player declined it last time, so it is skipped and the next one shown.
        CosmeticManager::Instance()->SkipItemWithClientID(m_cosmeticData.clientID);
        // Must come before the second GetUnlockData, which overwrites m_cosmeticData with the
        // following item.
        rewards->SetNewProgressForClientID(m_cosmeticData.clientID, 0.0f);
        if (!GetUnlockData()) return false;
    }
    if (m_displayImage) m_displayImage->SetSprite(m_cosmeticData.displayImage);
    UpdateDisplay(m_currentProgress);
    return true;
}

bool ProgressRewardItem::GetUnlockData() {
    const CosmeticManager* cosmetics = CosmeticManager::Instance();
    const CosmeticData* next = cosmetics ? cosmetics->GetNextUnlock(false) : nullptr;
    if (!next) {
        Log::Error("ProgressRewardItem on \"", GetGameObject().Name(),
                   "\" has no next cosmetic to show; the progress card stays empty");
        return false;
    }
    // On failure this is not reached, so the members keep what they held before.
    m_cosmeticData = *next;
    const ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    m_currentProgress = rewards ? rewards->GetRewardProgressFromClientID(m_cosmeticData.clientID) : 0.0f;
    return true;
}

void ProgressRewardItem::UpdateDisplay(float newPercentage) {
    // nearbyint rounds halves to even under the default rounding mode: 42.5 shows 42, 43.5 shows 44.
    const float shown = std::nearbyint(newPercentage);
    if (m_progressDisplayText) {
        m_progressDisplayText->SetText(NumberFormat::Substitute(m_percentageFormat, NumberFormat::FloatText(shown)));
    }
    // The fills use the unrounded value: 42.5 gives the bar 0.425 and the cover 0.575, while the
    // text says 42%. At 100 the cover is down to 0 and the picture is clear.
    const float filled = newPercentage / ProgressRewardManager::TARGET_PERCENT;
    if (m_fillImageBar) m_fillImageBar->SetFillAmount(filled);
    if (m_fillImageDisplay) m_fillImageDisplay->SetFillAmount(1.0f - filled);
}

}  // namespace QVGameplay
