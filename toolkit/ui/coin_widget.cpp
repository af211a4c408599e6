/*
 * Feeds balance changes from the bank's signal into a CountingValue, whose routine calls back into
 * Redraw after each step that moves the number. Start shows the current balance without counting;
 * later signals animate.
 */
#include "toolkit/ui/coin_widget.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "toolkit/gameplay/progression/simple_bank.h"

namespace QVGameplay {

CoinWidget::CoinWidget(Text* currentMoney, std::string currencyPrefix, std::string currencySuffix, int valueInterpSpeed,
                       float valueDelay)
    : m_currentMoney(currentMoney),
      m_currencyPrefix(std::move(currencyPrefix)),
      m_currencySuffix(std::move(currencySuffix)),
      m_valueDelay(valueDelay) {
    m_counter.valueInterpSpeed = valueInterpSpeed;
}

void CoinWidget::Start() {
    m_moneyToken = SimpleBank::MoneyValueChanged.Connect([this](int64_t money) { HandleMoneyEarned(money); });
    const SimpleBank* bank = SimpleBank::Instance();
    SetValue(bank ? bank->Money() : 0, false);
    StartRoutine(m_counter.Run(m_valueDelay, [this] { Redraw(); }));
    // Step divides by this speed, so zero must not reach it. A first step run inside StartRoutine
    // would not divide, because SetValue has just made the shown number equal to the target.
    m_counter.valueInterpSpeed = std::max(m_counter.valueInterpSpeed, 1);
}

// The connected lambda holds this, so it must not outlive the widget.
void CoinWidget::OnDestroy() { SimpleBank::MoneyValueChanged.Disconnect(m_moneyToken); }

void CoinWidget::SetValue(int64_t newValue, bool animate) {
    m_counter.Set(newValue, animate);
    Redraw();
}

void CoinWidget::Redraw() {
    if (Text* label = m_currentMoney.Get()) {
        label->SetText(m_currencyPrefix + std::to_string(m_counter.followValue) + m_currencySuffix);
    }
}

}  // namespace QVGameplay
