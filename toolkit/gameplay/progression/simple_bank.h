// SimpleBank: the player's coins, one signed 64-bit balance. It is loaded once when the bank is
// established and from then on the balance in memory is the truth: every change is written to
// the save store at once (it reaches the device at the store's next save) and then announced
// through MoneyValueChanged, which the coin counter and the upgrade buttons follow.
#pragma once
#include <cstdint>

#include "core/singleton_component.h"
#include "engine/base/signal.h"

namespace QVGameplay {

class SimpleBank final : public QVCore::SingletonComponent<SimpleBank> {
public:
    static inline Signal<int64_t> MoneyValueChanged;   // the new balance

    void Init() override;

    int64_t Money() const { return m_money; }
    void AddMoney(int64_t money);        // any amount, negative too
    void OverrideMoney(int64_t money);
    // Takes cost when the balance covers it; otherwise changes nothing and announces nothing.
    bool Purchase(int64_t cost);
    bool CanAfford(int64_t cost) const { return m_money >= cost; }

private:
    void StoreAndAnnounce();

    int64_t m_money = 0;
};

}  // namespace QVGameplay
