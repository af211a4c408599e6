/*
 * Holds the coin balance in memory and passes changes through one helper that stores first and
 * announces second, so a listener that reads the store finds the new balance. Loading announces
 * too, without writing back.
 */
#include "toolkit/gameplay/progression/simple_bank.h"

#include "core/qorvin.h"
#include "toolkit/gameplay/economy/economy_math.h"
#include "toolkit/gameplay/save_keys/bucket_gameplay_submodule.h"

namespace QVGameplay {

void SimpleBank::Init() {
    m_money = QVCore::Qorvin::GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 0);
    MoneyValueChanged.Send(m_money);
}

void SimpleBank::AddMoney(int64_t money) {
    // Saturates rather than wrapping: a balance that wrapped would turn a fortune into a debt.
    m_money = SaturatingMultiplyAdd(m_money, 1, money);
    StoreAndAnnounce();
}

void SimpleBank::OverrideMoney(int64_t money) {
    m_money = money;
    StoreAndAnnounce();
}

bool SimpleBank::Purchase(int64_t cost) {
    // A balance equal to the cost is enough: 50 coins buy a cost of 50 and leave 0.
    if (m_money < cost) return false;
    m_money = SaturatingMultiplyAdd(m_money, -1, cost);
    StoreAndAnnounce();
    return true;
}

void SimpleBank::StoreAndAnnounce() {
    QVCore::Qorvin::SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, m_money);
    MoneyValueChanged.Send(m_money);
}

}  // namespace QVGameplay
