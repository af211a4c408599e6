// The soldier's own rules, with real soldiers from the templates in a Bullet world: the swing, the
// push-back per frame, the cool-down between blows, deaths, clashes and the stage strip.
#include "tests/game/army/battle_fixture.h"

#include "game/army/health_bar.h"
#include "game/flow/gameplay_events.h"

namespace {

using States::AIState;

// The arm's swing angle in degrees, taken from its local rotation so that the turn of the body
// does not count. Straight ahead gives 0, an arm turned towards +x a positive angle and one
// towards -x a negative one.
float ArmYaw(const SoldierBase& s) {
    const Vec3 forward = s.Arm()->LocalRotation() * Vec3(0, 0, 1);
    return Mathf::RAD2DEG * std::atan2(forward.x, forward.z);
}

// Runs two periods of 120 frames at 60 a second. The angles of the first are kept, and in the
// second, frame 120 is held against frame 0, 121 against 1 and so on, so a swing that drifts
// fails.
TEST_F(BattleTest, SwingSweepsTheArmFromMinusToPlusTheAngleAndBackEveryTwoSeconds) {
    FriendlySoldier* soldier = Friendly({0, 0, 5});
    EnemySoldier* enemy = Enemy({0, 0, 8});
    soldier->SetTarget(enemy);   // a soldier swings only while it has something to fight
    float lowest = 0.0f, highest = 0.0f;
    std::vector<float> first;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const float yaw = ArmYaw(*soldier);
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
        if (frame < 120) first.push_back(yaw);
        else EXPECT_NEAR(yaw, first[frame - 120], 0.01f) << "frame " << frame << " repeats the one 2 s before";
    }
    EXPECT_NEAR(lowest, -45.0f, 0.2f);
    EXPECT_NEAR(highest, 45.0f, 0.2f);
}

// The push lasts a fixed time but moves a fixed step per frame: 0.2 s is 12 frames at 60 a second,
// so 12 x 0.05 = 0.6, but 6 frames at 30 a second, so 0.3. A step scaled by the frame time would
// give both cases the same distance and fail one of them.
TEST_F(BattleTest, PushBackMovesAFixedDistancePerFrameWhateverTheFrameRate) {
    struct Case { const char* what; float dt; float distance; };
    const Case cases[] = {
        {"60 frames a second: 12 frames of 0.05", 1.0f / 60.0f, 0.6f},
        {"30 frames a second: 6 frames of 0.05", 1.0f / 30.0f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FriendlySoldier* soldier = Friendly({0, 0, 5});
        // A kinematic body is not moved by gravity or contacts, so the distance measured is that
        // of the push alone.
        soldier->SetBodyKinematic(true);
        Frames(1, c.dt);
        const Vec3 start = soldier->GetTransform().Position();
        soldier->Knockback();
        while (soldier->IsPushed()) Frames(1, c.dt);
        EXPECT_NEAR(glm::distance(soldier->GetTransform().Position(), start), c.distance, 1e-4f);
        EXPECT_LT(soldier->GetTransform().Position().z, start.z) << "pushed away from where it faces";
        Destroy(&soldier->GetGameObject());
        Frames(1, c.dt);
    }
}

// The cool-down belongs to the attacker, not to the pair: of three blows in one frame the first
// lands, and the third is refused although its target has not been struck yet.
TEST_F(BattleTest, BlowsWithinTheCoolDownAreNotDealt) {
    FriendlySoldier* attacker = Friendly({0, 0, 5});
    EnemySoldier* first = Enemy({0, 0, 6});
    EnemySoldier* second = Enemy({1, 0, 6});
    // Health is worked out at the battle start, so the full value has to be read after this call.
    GameplayEvents::SendBattleStartEvent();
    const float full = first->CurrentHealth();
    attacker->TryDoDamage(first);
    attacker->TryDoDamage(first);
    attacker->TryDoDamage(second);
    EXPECT_FLOAT_EQ(first->CurrentHealth(), full - ai.baseDamageAmount) << "two blows in one frame: only the first";
    EXPECT_FLOAT_EQ(second->CurrentHealth(), full) << "nor a blow on another soldier in the same frame";
    EXPECT_TRUE(attacker->IsPushed() && first->IsPushed()) << "a blow pushes both back";
    Frames(2);   // 0.033 s: past the cool-down
    attacker->TryDoDamage(second);
    EXPECT_FLOAT_EQ(second->CurrentHealth(), full - ai.baseDamageAmount);
}

TEST_F(BattleTest, BlowThatBringsHealthToExactlyZeroKillsAndIsReportedOnce) {
    field.stats.soldierDefaultHealth = 10.0f;   // one friendly blow's worth
    FriendlySoldier* attacker = Friendly({0, 0, 5});
    // A Ref compares equal to nullptr once its soldier is destroyed, which the last check relies
    // on; a plain pointer would be left dangling.
    Ref<EnemySoldier> victim = Enemy({0, 0, 6});
    GameplayEvents::SendBattleStartEvent();
    attacker->TryDoDamage(victim.Get());
    EXPECT_TRUE(victim->IsDead());
    EXPECT_FALSE(victim->IsInState(AIState::DEAD)) << "DEAD is only requested by the blow";
    // The state machine is updated by hand because a whole frame would also remove the soldier,
    // leaving nobody to ask for its state.
    victim->AiStateMachine().Update();
    EXPECT_TRUE(victim->IsInState(AIState::DEAD)) << "and entered at the machine's next update";
    victim->KillSoldier();   // a second kill in the same frame
    EXPECT_EQ(field.killed.size(), 1u) << "one death reported";
    EXPECT_TRUE(attacker->IsPushed()) << "the killer is pushed back";
    Frames(1);
    EXPECT_EQ(victim, nullptr) << "the dead soldier is gone at the end of the frame";
}

TEST_F(BattleTest, ABlowWhoseDamageFellBelowZeroHurtsNobodyAndHealsNobody) {
    field.stats.soldierDefaultDamage = -5.0f;   // a weak enemy after a long run of lost stages
    EnemySoldier* attacker = Enemy({0, 0, 6});
    FriendlySoldier* victim = Friendly({0, 0, 5});
    GameplayEvents::SendBattleStartEvent();
    const float full = victim->CurrentHealth();
    attacker->TryDoDamage(victim);
    EXPECT_FLOAT_EQ(victim->CurrentHealth(), full);
    EXPECT_FALSE(victim->IsDead());
}

// The floor applies to the total and to the current health alike: -25, 0 and 0.25 are raised to
// MIN_HEALTH, while 30 passes through unchanged.
TEST_F(BattleTest, AnEnemyWeakenedByLostStagesStillStartsWithAtLeastOneHealth) {
    struct Case { const char* what; float health; float expected; };
    const Case cases[] = {
        {"bonus far below the weapon's health", -25.0f, EnemySoldier::MIN_HEALTH},
        {"bonus that cancels it exactly", 0.0f, EnemySoldier::MIN_HEALTH},
        {"a sliver left", 0.25f, EnemySoldier::MIN_HEALTH},
        {"ordinary health is untouched", 30.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field.stats.soldierDefaultHealth = c.health;
        EnemySoldier* enemy = Enemy({0, 0, 8});
        GameplayEvents::SendBattleStartEvent();
        EXPECT_FLOAT_EQ(enemy->TotalHealth(), c.expected);
        EXPECT_FLOAT_EQ(enemy->CurrentHealth(), c.expected);
        EXPECT_FALSE(enemy->IsDead()) << "alive until something strikes it";
        Destroy(&enemy->GetGameObject());
        Frames(1);
    }
}

TEST_F(BattleTest, ClashWithOneSideCoolingDownPushesOnlyTheOther) {
    ai.knockBackTime = 0.01f;   // a push over in one frame, while a cool-down lasts two
    UseSettings();
    FriendlySoldier* friendly = Friendly({0, 0, 5});
    EnemySoldier* enemy = Enemy({0, 0, 10});   // out of reach: only the calls below clash
    EnemySoldier* other = Enemy({3, 0, 10});
    GameplayEvents::SendBattleStartEvent();
    // The blow starts the enemy's cool-down and pushes both soldiers. One frame later the short
    // push is over while the cool-down still runs; the two ASSERTs confirm this, as the clash
    // below would prove nothing otherwise.
    enemy->TryDoDamage(friendly);
    Frames(1);
    ASSERT_TRUE(enemy->IsCoolingDown());
    ASSERT_FALSE(enemy->IsPushed() || friendly->IsPushed());
    friendly->TryToKnockBack(enemy);
    EXPECT_TRUE(friendly->IsPushed());
    EXPECT_FALSE(enemy->IsPushed()) << "a soldier cooling down is not pushed by the clash";

    Frames(3);   // both free again
    enemy->TryToKnockBack(friendly);
    EXPECT_TRUE(enemy->IsPushed() && friendly->IsPushed()) << "an ordinary clash pushes both";
    // `other` starts this clash because `enemy` is still pushed from the one above and its state
    // would say nothing.
    other->TryToKnockBack(enemy);
    EXPECT_FALSE(other->IsPushed()) << "weapons of one side do not clash";
}

// The strip limits x and z separately. For stage 2 it spans -5.5 to 5.5 across and 62.75 to 82
// along, so (-9, 50) is moved to one corner and (9, 95) to the opposite one.
TEST_F(BattleTest, StageStripHoldsSoldiersOnlyOnceTheBattleHasStarted) {
    field.stage = 2;
    FriendlySoldier* left = Friendly({-9, 0, 50});
    FriendlySoldier* right = Friendly({9, 0, 95});
    for (SoldierBase* s : {static_cast<SoldierBase*>(left), static_cast<SoldierBase*>(right)}) s->SetBodyKinematic(true);
    Frames(2);
    EXPECT_FLOAT_EQ(left->GetTransform().Position().x, -9.0f) << "free to stand anywhere before the battle";
    GameplayEvents::SendBattleStartEvent();
    Frames(1);
    const Vec3 l = left->GetTransform().Position(), r = right->GetTransform().Position();
    EXPECT_FLOAT_EQ(l.x, -5.5f);
    EXPECT_FLOAT_EQ(l.z, 62.75f);
    EXPECT_FLOAT_EQ(r.x, 5.5f);
    EXPECT_FLOAT_EQ(r.z, 82.0f);
}

// One frame after the blow the body is red; 30 more frames at 60 a second make the half second
// after which the four channels must match the colour read before the blow.
TEST_F(BattleTest, HitFlashTurnsTheBodyRedAndFadesBackInHalfASecond) {
    FriendlySoldier* attacker = Friendly({0, 0, 5});
    EnemySoldier* enemy = Enemy({0, 0, 6});
    GameplayEvents::SendBattleStartEvent();
    const Color start = enemy->BodyColour();
    attacker->TryDoDamage(enemy);
    Frames(1);
    EXPECT_GT(enemy->BodyColour().r, 0.99f);
    EXPECT_LT(enemy->BodyColour().g, 0.1f);
    Frames(30);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(enemy->BodyColour()[c], start[c], 1e-5f);
    EXPECT_NE(enemy->GetHealthBar()->FillAmount(), 1.0f) << "the bar shows the blow";
}

}  // namespace

namespace {

// Total and current health part ways here. With a base of 30 and a blow of d, `wounded` has 30 -
// d; when the base rises to 50 its total becomes 50, but the current value stays 30 - d. `fresh`,
// made afterwards, gets the full 50 at its first battle start.
TEST_F(BattleTest, WoundsCarryOverToTheNextBattleWhileAFreshSoldierStartsWhole) {
    FriendlySoldier* wounded = Friendly({-2, 0, 5});
    FriendlySoldier* unarmed = Friendly({2, 0, 5});   // never armed: no stalemate controller to reset
    EnemySoldier* enemy = Enemy({0, 0, 20});
    GameplayEvents::SendBattleStartEvent();
    EXPECT_FLOAT_EQ(wounded->CurrentHealth(), ai.baseAiHealth);
    enemy->TryDoDamage(wounded);
    // Lets the enemy's cool-down pass, or its next blow would be refused.
    Frames(2);
    enemy->TryDoDamage(unarmed);
    EXPECT_FLOAT_EQ(unarmed->CurrentHealth(), ai.baseAiHealth - field.stats.soldierDefaultDamage);
    ai.baseAiHealth = 50.0f;   // the next stage's soldiers are tougher
    UseSettings();
    GameplayEvents::SendBattleStartEvent();
    EXPECT_FLOAT_EQ(wounded->TotalHealth(), 50.0f) << "the total is worked out again";
    EXPECT_FLOAT_EQ(wounded->CurrentHealth(), 30.0f - field.stats.soldierDefaultDamage) << "the wound stays";
    FriendlySoldier* fresh = Friendly({0, 0, 4});
    GameplayEvents::SendBattleStartEvent();
    EXPECT_FLOAT_EQ(fresh->CurrentHealth(), 50.0f);
}

}  // namespace

namespace {

// Bodies that touch look their soldier up by the object: the lookup must agree with the object's
// own components through a soldier's whole life, also where an object's memory is used again.
TEST_F(BattleTest, ASoldierIsFoundOnItsObjectFromBeforeItWakesUntilItsDestructionIsUnderWay) {
    // An object under an inactive parent does not wake, so `sleeper` carries its soldier component
    // un-awoken until `hidden` is activated at the end.
    GameObject* hidden = scene.CreateGameObject("Hidden");
    hidden->SetActive(false);
    GameObject* sleeper = BuildFriendlySoldier(scene, &hidden->GetTransform());
    GameObject* plain = scene.CreateGameObject("Plain");
    plain->SetTag(TagsAndLayers::Tags::SOLDIER_BODY_TAG);
    FriendlySoldier* friendly = Friendly({0, 0, 5});
    EnemySoldier* enemy = Enemy({0, 0, 8});
    struct Case { const char* what; GameObject* object; SoldierBase* soldier; };
    const Case cases[] = {
        {"a friendly", &friendly->GetGameObject(), friendly},
        {"an enemy", &enemy->GetGameObject(), enemy},
        {"one built under an inactive object, not awoken yet", sleeper, sleeper->GetComponent<SoldierBase>()},
        {"a body without a soldier", plain, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(SoldierBase::On(*c.object), c.soldier) << c.what;
    // Without this check the sleeper's case could pass with null on both sides.
    ASSERT_NE(cases[2].soldier, nullptr);

    // The component alone is destroyed first, so its object is kept by reference to be asked
    // again. The lookup must give null at once, before a frame has run.
    GameObject& enemyObject = enemy->GetGameObject();
    Destroy(enemy);
    EXPECT_EQ(SoldierBase::On(enemyObject), nullptr) << "a soldier being destroyed is none, as for GetComponent";
    Destroy(&enemyObject);
    Frames(1);
    // Making and destroying soldiers in turn gives the allocator the chance to hand out an address
    // again; an entry left behind by the last soldier would then show up as a wrong result.
    for (int i = 0; i < 4; ++i) {
        EnemySoldier* next = Enemy({static_cast<float>(i), 0, 8});
        EXPECT_EQ(SoldierBase::On(next->GetGameObject()), next) << "a new soldier, maybe where the last one was";
        Destroy(&next->GetGameObject());
        Frames(1);
    }
    hidden->SetActive(true);
    EXPECT_EQ(SoldierBase::On(*sleeper), cases[2].soldier) << "and once awoken";
}

}  // namespace
