// UpgradeButton: one button of the upgrade panel. It shows its upgrade's name, level, value and
// next cost, is pressable only while the bank can pay, and buys the next level when pressed. Its
// look is one of three animator states: "Default" (affordable), "Disabled" (not affordable) and
// "Max" (at the level cap). A hint arrow points at an affordable upgrade never bought and, once
// bought, again after it has been affordable at the authored number of button starts without
// being bought. Every coin change refreshes every button, so a purchase updates the others too.
#pragma once
#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

class Button;
class Text;

namespace QVCore {
class UIAnimator;
}

namespace QVGameplay {

class UpgradeButton final : public Component {
public:
    enum class CostType { MONEY = 0 };

    static constexpr const char* ANIM_DEFAULT = "Default";
    static constexpr const char* ANIM_VIDEOREWARD = "VideoReward";
    static constexpr const char* ANIM_DISABLED = "Disabled";
    static constexpr const char* ANIM_MAX = "Max";
    static constexpr const char* ANIM_PRESS = "Press";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;
    static constexpr const char* DEFAULT_COST_FORMAT = "#,##0";

    struct Wiring {
        Text* level = nullptr;            // optional
        Text* cost = nullptr;
        Text* name = nullptr;
        Button* button = nullptr;
        Text* value = nullptr;            // optional
        GameObject* ftueUpgradeArrow = nullptr;   // optional
        QVCore::UIAnimator* uiAnimator = nullptr; // optional
        TemplateBuilder onPressVFX;       // optional
    };

    UpgradeButton(std::string type, Wiring wiring, std::string costValueFormat = "", std::string levelString = "Level {0}");

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnPressed();
    void UpdateUI();
    void SetMaxLevelVisual();
    void SetToDefaultState();
    void PlayPressAnim();

    const std::string& Type() const { return m_type; }
    int64_t UpgradeCost() const { return m_upgradeCost; }

private:
    void Bank_MoneyValueChanged(int64_t) { UpdateUI(); }
    bool HintDue() const;
    void Play(const char* state);
    void SetInteractable(bool interactable);

    std::string m_levelString;
    Ref<Text> m_level;
    Ref<Text> m_cost;
    Ref<Text> m_name;
    Ref<Button> m_button;
    std::string m_type;
    Ref<Text> m_value;
    Ref<GameObject> m_FTUEUpgradeArrow;
    Ref<QVCore::UIAnimator> m_uiAnimator;
    TemplateBuilder m_onPressVFX;
    std::string m_costValueFormat;
    int64_t m_upgradeCost = 0;
    CostType m_costType = CostType::MONEY;
    bool m_started = false;
    Signal<int64_t>::Token m_moneyToken = 0;
    Signal<>::Token m_clickToken = 0;
};

}  // namespace QVGameplay
