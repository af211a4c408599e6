// A whole fight on a Skirmish: armed friendlies search, run over the navigation mesh past the
// safe line, meet the enemies, swing, clash and kill until one side is gone. The same seed and
// frame time give the same fight.
#include "tests/game/army/battle_fixture.h"

#include "engine/base/random.h"
#include "game/flow/gameplay_events.h"

namespace {

using States::AIState;

struct Outcome {
    int frames = 0;
    size_t friendliesLeft = 0, enemiesLeft = 0, deaths = 0;
    bool sawMove = false, sawAttack = false;
    bool operator==(const Outcome&) const = default;
};

Outcome Fight() {
    Random::InitState(7);
    Skirmish s;
    for (int i = 0; i < 3; ++i) s.Arm(s.Friendly({-2.5f + 2.5f * static_cast<float>(i), 0.0f, 4.0f}), 0.6f);
    for (int i = 0; i < 3; ++i) s.Enemy({-2.0f + 2.0f * static_cast<float>(i), 0.0f, 18.0f});
    s.Frames(1);
    for (SoldierBase* f : s.field.friendlies) f->ForceStateChange(AIState::SEARCHING);
    GameplayEvents::SendBattleStartEvent();
    Outcome o;
    while (o.frames < 60 * 90 && !s.field.friendlies.empty() && !s.field.enemies.empty()) {
        s.Frames(1);
        ++o.frames;
        for (SoldierBase* soldier : s.field.friendlies) {
            o.sawMove |= soldier->IsInState(AIState::MOVE);
            o.sawAttack |= soldier->IsInState(AIState::ATTACK);
        }
    }
    o.friendliesLeft = s.field.friendlies.size();
    o.enemiesLeft = s.field.enemies.size();
    o.deaths = s.field.killed.size();
    return o;
}

TEST(Battle, ArmiesMeetAndFightUntilOneSideIsGoneTheSameWayEachTime) {
    const Outcome first = Fight();
    EXPECT_TRUE(first.sawMove) << "they ran at each other";
    EXPECT_TRUE(first.sawAttack) << "and fought at close range";
    EXPECT_TRUE(first.friendliesLeft == 0 || first.enemiesLeft == 0) << "within 90 s one side is gone";
    EXPECT_EQ(first.deaths, 6 - first.friendliesLeft - first.enemiesLeft);
    EXPECT_EQ(Fight(), first) << "a seed and a frame time replay the same battle";
}

}  // namespace
