#include "toolkit/gameplay/economy/offline_earnings.h"

#include <algorithm>

#include "toolkit/gameplay/economy/economy_math.h"
#include "engine/text/number_format.h"

namespace QVGameplay {

int32_t OfflineEarnings::Stamp(int64_t epochSeconds) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(epochSeconds)));
}

int64_t OfflineEarnings::SecondsAway(int32_t now, int32_t stamp) {
    // Unsigned subtraction wraps by definition; reading the result back as signed picks the
    // nearer of the two ways round the 32-bit circle.
    const uint32_t difference = static_cast<uint32_t>(now) - static_cast<uint32_t>(stamp);
    return static_cast<int32_t>(difference);
}

std::optional<int> OfflineEarnings::PayableSeconds(int64_t secondsAway, float minTimeAway, float maxTimeAway) {
    if (static_cast<float>(secondsAway) <= minTimeAway) return std::nullopt;
    if (static_cast<float>(secondsAway) > maxTimeAway) return static_cast<int>(maxTimeAway);
    return static_cast<int>(secondsAway);
}

int OfflineEarnings::Amount(int seconds, float earningsPerMinute) {
    // A rate below zero (damaged data) pays nothing rather than taking coins.
    const int64_t perMinute = std::max<int64_t>(RoundHalfEvenToInt64(static_cast<double>(earningsPerMinute)), 0);
    return SaturateToInt32(SaturatingMultiplyAdd(0, perMinute, seconds / 60));
}

std::string OfflineEarnings::AmountText(int amount, const std::string& symbol, const std::string& pattern) {
    return symbol + NumberFormat::Format(static_cast<int64_t>(amount), pattern);
}

}  // namespace QVGameplay
