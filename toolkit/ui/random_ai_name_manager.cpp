/*
 * Keeps one shared NameState: a working copy of both name tables and the single index that either
 * kind of draw advances. A draw returns a copy of the name at the index and steps on; shuffling
 * reorders the working copies in place, and Reset copies the built-in tables again. Since
 * shuffling leaves the index alone, the next draw goes on from the same slot of the new order.
 */
#include "toolkit/ui/random_ai_name_manager.h"

#include <span>
#include <string_view>
#include <utility>

#include "engine/base/random.h"
#include "toolkit/ui/ai_name_tables.h"

namespace {

struct NameState {
    int m_currentIndex = 0;
    std::vector<std::string> m_nameList;
    std::vector<std::string> m_nameListRestricted;
};

std::vector<std::string> Copy(std::span<const std::string_view> names) {
    return std::vector<std::string>(names.begin(), names.end());
}

void Restore(NameState& state) {
    state.m_currentIndex = 0;
    state.m_nameList = Copy(AINameTables::General());
    state.m_nameListRestricted = Copy(AINameTables::Restricted());
}

// Built on first use, so no other static's start-up order matters.
NameState& State() {
    static NameState s_state = [] {
        NameState state;
        Restore(state);
        return state;
    }();
    return s_state;
}

// The partner is picked from below `n` only, never `n` itself, which is what moves every name
// away from where it stood.
void ShuffleAwayFromPlace(std::vector<std::string>& names) {
    // Settles one slot per step from the end down; a list of 0 or 1 names skips the loop and uses
    // up no random number.
    for (int n = static_cast<int>(names.size()) - 1; n >= 1; --n) {
        const int k = Random::Range(0, n);
        std::swap(names[k], names[n]);
    }
}

// With 5 names and an index of 7 left by the other table, 7 % 5 hands out entry 2 and leaves the
// index at 3; after entry 4 it returns to 0. The table must not be empty, since its length is the
// divisor.
std::string Draw(int& index, const std::vector<std::string>& table) {
    const int count = static_cast<int>(table.size());
    index %= count;
    std::string name = table[index];
    index = (index + 1) % count;
    return name;
}

}  // namespace

void RandomAINameManager::ShuffleList(int newSeed) {
    if (newSeed > 0) Random::InitState(static_cast<uint64_t>(newSeed));
    NameState& state = State();
    // Both shuffles take numbers from the same sequence, so swapping these two lines would change
    // the orders a given seed yields.
    ShuffleAwayFromPlace(state.m_nameList);
    ShuffleAwayFromPlace(state.m_nameListRestricted);
}

std::string RandomAINameManager::GetRandomName() {
    NameState& state = State();
    return Draw(state.m_currentIndex, state.m_nameList);
}

std::string RandomAINameManager::GetRandomNameRestricted() {
    NameState& state = State();
    return Draw(state.m_currentIndex, state.m_nameListRestricted);
}

void RandomAINameManager::Reset() { Restore(State()); }

// The reference is to the live list, so a later shuffle or reset shows through it.
const std::vector<std::string>& RandomAINameManager::NameList() { return State().m_nameList; }

const std::vector<std::string>& RandomAINameManager::NameListRestricted() {
    return State().m_nameListRestricted;
}

int RandomAINameManager::CurrentIndex() { return State().m_currentIndex; }
