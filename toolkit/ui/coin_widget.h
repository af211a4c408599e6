// CoinWidget: the coin counter. It follows the bank's balance, counting up (or down) toward each
// new balance a quarter of the rest at a time, one step every few hundredths of a second of game
// time, and writes prefix + number + suffix into its label.
#pragma once
#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "toolkit/ui/counting_value.h"

class Text;

namespace QVGameplay {

class CoinWidget final : public Component {
public:
    static constexpr const char* MONEY_FORMAT = "Generic.MoneyFormat";

    explicit CoinWidget(Text* currentMoney, std::string currencyPrefix = "", std::string currencySuffix = "",
                        int valueInterpSpeed = 4, float valueDelay = 0.03f);

    void Start() override;
    void OnDestroy() override;

    void SetValue(int64_t newValue, bool animate);
    int64_t ShownValue() const { return m_counter.followValue; }
    int64_t TargetValue() const { return m_counter.value; }

private:
    void HandleMoneyEarned(int64_t newAmmount) { SetValue(newAmmount, true); }
    void Redraw();

    Ref<Text> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    float m_valueDelay;
    CountingValue m_counter;
    Signal<int64_t>::Token m_moneyToken = 0;
};

}  // namespace QVGameplay
