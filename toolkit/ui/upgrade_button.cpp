/*
 * Draws one upgrade's state from UpgradeManager and SimpleBank and turns a press into a purchase.
 * UpdateUI is the centre: it stores the current cost in m_upgradeCost, which HintDue,
 * SetToDefaultState and OnPressed rely on, so it has to run before them. Start, OnEnable, a money
 * change and a finished purchase lead to it. The purchase flag and the count behind the hint arrow
 * are kept in Qorvin under the upgrade's type, not in the button.
 */
#include "toolkit/ui/upgrade_button.h"

#include "core/lanthorn.h"
#include "core/qorvin.h"
#include "core/ui/ui_animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/gameplay/progression/simple_bank.h"
#include "toolkit/gameplay/progression/upgrade_manager.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

namespace QVGameplay {

using QVCore::Qorvin;
using Keys = BucketGameplaySubmodule;

UpgradeButton::UpgradeButton(std::string type, Wiring wiring, std::string costValueFormat, std::string levelString)
    : m_levelString(std::move(levelString)),
      m_level(wiring.level),
      m_cost(wiring.cost),
      m_name(wiring.name),
      m_button(wiring.button),
      m_type(std::move(type)),
      m_value(wiring.value),
      m_FTUEUpgradeArrow(wiring.ftueUpgradeArrow),
      m_uiAnimator(wiring.uiAnimator),
      m_onPressVFX(std::move(wiring.onPressVFX)),
      m_costValueFormat(std::move(costValueFormat)) {}

void UpgradeButton::Awake() {
    // The signal belongs to the class and not to one bank, so it can be joined before a bank
    // exists. It has to be left in OnDestroy, because the lambda captures this.
    m_moneyToken = SimpleBank::MoneyValueChanged.Connect([this](int64_t money) { Bank_MoneyValueChanged(money); });
    if (Button* button = m_button.Get()) m_clickToken = button->OnClick().Connect([this] { OnPressed(); });
    if (Text* name = m_name.Get(); name && UpgradeManager::Instance()) name->SetText(UpgradeManager::Instance()->GetName(m_type));
}

void UpgradeButton::OnDestroy() {
    SimpleBank::MoneyValueChanged.Disconnect(m_moneyToken);
    if (Button* button = m_button.Get()) button->OnClick().Disconnect(m_clickToken);
}

void UpgradeButton::Start() {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const SimpleBank* bank = SimpleBank::Instance();
    if (!upgrades || !bank) return;
    // The panel lays its buttons out in sibling order.
    if (const int index = upgrades->GetOrder(m_type); index >= 0) GetTransform().SetSiblingIndex(index);
    // Counted before UpdateUI reads the count: for an upgrade bought before, with a threshold of
    // 3, the third affordable start already lights the arrow.
    if (bank->CanAfford(upgrades->GetCost(m_type, -1))) Qorvin::IncrementAndSetInt(Keys::UPGRADE_AFFORD_COUNT, m_type, 1);
    UpdateUI();
    // Set last, so an OnEnable that comes before Start draws nothing. It stays false when the
    // manager or the bank was absent above.
    m_started = true;
}

// A panel hidden during a battle misses the coin changes' looks; it shows the right one again.
void UpgradeButton::OnEnable() {
    if (m_started) UpdateUI();
}

// Needs both instances present and m_upgradeCost fresh, which UpdateUI sees to before it calls.
// The cap and the price rule the hint out first; then an upgrade never bought is hinted at once,
// while a bought one waits for its count to reach the threshold. A threshold of -1 switches that
// repeated hint off.
bool UpgradeButton::HintDue() const {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const SimpleBank* bank = SimpleBank::Instance();
    if (upgrades->IsAtLevelCap(m_type) || bank->Money() < m_upgradeCost) return false;
    if (!Qorvin::GetBool(Keys::UPGRADE_PURCHASED, false, m_type)) return true;
    const int threshold = upgrades->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_type);
    return threshold != -1 && Qorvin::GetInt(Keys::UPGRADE_AFFORD_COUNT, 0, m_type) >= threshold;
}

void UpgradeButton::UpdateUI() {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    const SimpleBank* bank = SimpleBank::Instance();
    if (!upgrades || !bank) return;
    // The shown level is one above the manager's: level 0 reads "Level 1" with the default level
    // string.
    const int displayLevel = upgrades->GetLevel(m_type) + 1;
    m_upgradeCost = upgrades->GetCost(m_type, -1);
    if (Text* cost = m_cost.Get()) {
        cost->SetText(upgrades->GetCostFormatted(m_type, -1, m_costValueFormat.empty() ? DEFAULT_COST_FORMAT : m_costValueFormat));
    }
    if (Text* value = m_value.Get()) value->SetText(upgrades->GetValueFormatted(m_type, -1));
    if (Text* level = m_level.Get()) level->SetText(NumberFormat::Substitute(m_levelString, std::to_string(displayLevel)));
    if (GameObject* arrow = m_FTUEUpgradeArrow.Get()) arrow->SetActive(HintDue());
    // Leaves before the affordability test, which would otherwise make a capped button pressable
    // again whenever the bank holds enough.
    if (upgrades->IsAtLevelCap(m_type)) {
        SetMaxLevelVisual();
        return;
    }
    if (m_costType != CostType::MONEY) return;
    const bool affordable = bank->Money() >= m_upgradeCost;
    SetInteractable(affordable);
    Play(affordable ? ANIM_DEFAULT : ANIM_DISABLED);
}

void UpgradeButton::SetMaxLevelVisual() {
    SetInteractable(false);
    Play(ANIM_MAX);
}

void UpgradeButton::SetToDefaultState() {
    const SimpleBank* bank = SimpleBank::Instance();
    // Compares with the cost stored by the last UpdateUI, not with a fresh one from the manager.
    Play(bank && bank->Money() >= m_upgradeCost ? ANIM_DEFAULT : ANIM_DISABLED);
}

void UpgradeButton::PlayPressAnim() {
    // The look to return to is chosen when the callback runs, so money that changed during the
    // press animation is taken into account.
    if (QVCore::UIAnimator* animator = m_uiAnimator.Get()) animator->PlayAnimation(ANIM_PRESS, [this] { SetToDefaultState(); });
}

void UpgradeButton::OnPressed() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    SimpleBank* bank = SimpleBank::Instance();
    if (!upgrades || !bank) return;
    // The cap is asked first, so a capped upgrade is never paid for.
    if (upgrades->IsAtLevelCap(m_type) || !bank->Purchase(m_upgradeCost)) {
        // Reached at the cap or when the bank refuses the payment. Below the cap, a later UpdateUI
        // makes the button pressable again once the money suffices.
        SetInteractable(false);
        return;
    }
    QVCore::Lanthorn::AudioAccess* audio = QVCore::Lanthorn::Instance().Audio();
    if (const QVAudio::AudioSoundList* sounds = audio ? audio->GetAudioSoundList() : nullptr) {
        audio->PlayOneShotSFX(sounds->UpgradeButton, 1.0f, QVAudio::AudioManager::CHANNEL_SFX, 1.0f);
    }
    // A purchase starts the count of affordable starts over, so the repeated hint has to earn its
    // full threshold again.
    Qorvin::SetInt(Keys::UPGRADE_AFFORD_COUNT, 0, m_type);
    if (m_onPressVFX) {
        // The effect is made as a child of this button and removed after VFX_PRESS_SPAWN_TIME, so
        // quick presses may overlap but do not pile up.
        if (GameObject* vfx = GetGameObject().GetScene().Instantiate(m_onPressVFX, &GetTransform())) {
            vfx->SetActive(true);
            Destroy(vfx, VFX_PRESS_SPAWN_TIME);
        }
    }
    upgrades->Upgrade(m_type, false);
    Qorvin::SetInt(Keys::UPGRADE_UNAFFORD_COUNT, 0, m_type);
    // Has to come before UpdateUI, where HintDue reads the flag and would still take the upgrade
    // for one never bought.
    if (!Qorvin::GetBool(Keys::UPGRADE_PURCHASED, false, m_type)) Qorvin::SetBool(Keys::UPGRADE_PURCHASED, true, m_type);
    // The level rises after the payment, so a redraw set off by the payment itself still shows the
    // old level. This one brings in the new level, value and cost.
    UpdateUI();
    if (m_uiAnimator) {
        if (upgrades->IsAtLevelCap(m_type)) {
            SetMaxLevelVisual();
        } else {
            SetToDefaultState();
        }
    }
}

// A hidden button keeps its look until it is shown again (OnEnable redraws it).
void UpgradeButton::Play(const char* state) {
    QVCore::UIAnimator* animator = m_uiAnimator.Get();
    if (animator && animator->GetGameObject().ActiveInHierarchy()) animator->PlayAnimation(state);
}

void UpgradeButton::SetInteractable(bool interactable) {
    if (Button* button = m_button.Get()) button->SetInteractable(interactable);
}

}  // namespace QVGameplay
