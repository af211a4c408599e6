#include "core/ranking.h"

#include <algorithm>
#include <cctype>

#include "core/ranked_player.h"

namespace QVGameplay {
namespace {

// Dictionary order as a reader expects it: letters compare without regard to case first ("apple"
// before "Banana"), and only names equal but for case put the lower case first.
int CompareNames(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}

}  // namespace

Signal<>& Ranking::RankingChanged() {
    static Signal<> s_signal;
    return s_signal;
}

void Ranking::RegisterElement(RankedPlayer* player) {
    if (std::find(s_ranking.begin(), s_ranking.end(), player) != s_ranking.end()) return;
    s_ranking.push_back(player);
    ScoreChanged();
}

void Ranking::DeregisterElement(RankedPlayer* player) { std::erase(s_ranking, player); }

void Ranking::ScoreChanged() {
    s_scoreChanged = true;
    Touch();   // a ranking must exist to sort after the frame
}

void Ranking::Clear() { s_ranking.clear(); }

bool Ranking::RanksBefore(const RankedPlayer& x, const RankedPlayer& y) {
    if (x.Points() != y.Points()) return x.Points() > y.Points();
    if (&x == &y) return false;
    if (x.IsLocalPlayer() != y.IsLocalPlayer()) return x.IsLocalPlayer();
    return CompareNames(y.Name(), x.Name()) < 0;
}

void Ranking::LateUpdate() {
    if (!s_scoreChanged) return;
    std::stable_sort(s_ranking.begin(), s_ranking.end(),
                     [](const RankedPlayer* x, const RankedPlayer* y) { return RanksBefore(*x, *y); });
    s_scoreChanged = false;
    RankingChanged().Send();
}

}  // namespace QVGameplay
