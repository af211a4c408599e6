// TestSoldier: a weapon holder for tests. It writes down each call its weapon makes as
// "damage <target>" or "knock <target>" ("nobody" for a strike on no soldier), one line per run
// of rays on the same target, so a blow that several rays meet reads as one.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/drawing/weapon_holder.h"

using Calls = std::vector<std::string>;

class TestSoldier final : public Component, public WeaponHolder {
public:
    TestSoldier(int team, Calls& calls) : m_team(team), m_calls(calls) {}
    int TeamID() const override { return m_team; }
    void TryDoDamage(WeaponHolder* target) override { Note("damage", target); }
    void TryToKnockBack(WeaponHolder* target) override { Note("knock", target); }
    bool StrikesCount() const override { return strikesCount; }
    bool strikesCount = true;

private:
    void Note(const char* what, WeaponHolder* target) {
        const auto* soldier = dynamic_cast<Component*>(target);
        const std::string line = std::string(what) + " " + (soldier ? soldier->GetGameObject().Name() : "nobody");
        if (m_calls.empty() || m_calls.back() != line) m_calls.push_back(line);
    }
    int m_team;
    Calls& m_calls;
};
