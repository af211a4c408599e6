// Offline earnings: the coins offered for the time the game was away. The away time is measured
// from a saved stamp of whole seconds since 1970, kept cut to 32 bits as it always was. The
// difference is taken modulo 2^32, so it stays right when the stamp wraps in January 2038 (a
// stamp just before the wrap and a clock just after it are seconds apart, not 136 years), and no
// step overflows a signed integer. A clock set back gives a negative time and pays nothing; a
// clock set far ahead pays at most MAX_TIME_AWAY.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace QVGameplay {

struct OfflineEarnings {
    static constexpr float MIN_TIME_AWAY = 60.0f;     // seconds; exactly one minute does not count
    static constexpr float MAX_TIME_AWAY = 7200.0f;   // at most two hours are paid

    // The stored form of a moment: its seconds since 1970 cut to the low 32 bits.
    static int32_t Stamp(int64_t epochSeconds);
    // Seconds from `stamp` to `now`, both stored stamps, across the 32-bit wrap; negative when the
    // clock went back.
    static int64_t SecondsAway(int32_t now, int32_t stamp);
    // The seconds to pay for, capped at maxTimeAway, or none when the time away is not more than
    // minTimeAway.
    static std::optional<int> PayableSeconds(int64_t secondsAway, float minTimeAway = MIN_TIME_AWAY,
                                             float maxTimeAway = MAX_TIME_AWAY);
    // round(rate) coins (halves to even) for each full minute of `seconds`; never below 0.
    static int Amount(int seconds, float earningsPerMinute);
    // The pop-up's text: the symbol, then the amount in the number pattern ("$", "#,##0" -> "$2,500").
    static std::string AmountText(int amount, const std::string& symbol, const std::string& pattern);
};

}  // namespace QVGameplay
