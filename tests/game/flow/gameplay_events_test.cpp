#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/flow/gameplay_events.h"

namespace {

using Journal = std::vector<std::string>;

// A subscriber that writes its name into a shared journal; OnOther is a second handler of the
// same object, to show that removal matches the handler as well as the object.
struct Listener {
    Journal* journal;
    std::string name;
    void OnBattle() { journal->push_back(name); }
    void OnOther() { journal->push_back(name + ".other"); }
};

// Every test leaves the process-wide bus as it found it.
struct BusTest : testing::Test {
    void TearDown() override { EXPECT_EQ(GameplayEvents::BattleStartEvent.Count(), 0u) << "a test left a registration"; }
    Journal journal;
};

// An idle soldier: leaves the idle state, and so the event, when the battle starts.
struct IdleSoldier {
    Journal* journal;
    std::string name;
    void Enter() { GameplayEvents::BattleStartEvent.Subscribe<&IdleSoldier::OnBattleStart>(this); }
    void OnBattleStart() {
        journal->push_back(name);
        GameplayEvents::BattleStartEvent.Unsubscribe<&IdleSoldier::OnBattleStart>(this);
    }
};

struct Base {
    virtual ~Base() = default;
    void Subscribe() { GameplayEvents::BattleStartEvent.Subscribe<&Base::OnBattle>(this); }
    virtual void OnBattle() { calls.push_back("base"); }
    Journal calls;
};
struct Derived : Base {
    void OnBattle() override { calls.push_back("derived"); }
};

// A scene subscriber that unsubscribes in OnDestroy, as every component of the game does.
class StageWatcher final : public Component {
public:
    explicit StageWatcher(Journal& journal) : m_journal(journal) {}
    void Awake() override { GameplayEvents::StageClearedEvent.Subscribe<&StageWatcher::OnStageCleared>(this); }
    void OnDestroy() override { GameplayEvents::StageClearedEvent.Unsubscribe<&StageWatcher::OnStageCleared>(this); }
    void OnStageCleared(StageController*) { m_journal.push_back(GetGameObject().Name()); }

private:
    Journal& m_journal;
};

}  // namespace

TEST_F(BusTest, SendsInRegistrationOrderOncePerRegistration) {
    GameplayEvents::SendBattleStartEvent();   // nobody listening: nothing happens
    Listener a{&journal, "a"}, b{&journal, "b"};
    auto& e = GameplayEvents::BattleStartEvent;
    e.Subscribe<&Listener::OnBattle>(&a);
    e.Subscribe<&Listener::OnBattle>(&b);
    e.Subscribe<&Listener::OnBattle>(&a);
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(journal, (Journal{"a", "b", "a"}));

    journal.clear();
    e.Unsubscribe<&Listener::OnBattle>(&a);
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(journal, (Journal{"a", "b"})) << "one unsubscribe removes the most recent of the two copies";

    e.Unsubscribe<&Listener::OnBattle>(&a);
    e.Unsubscribe<&Listener::OnBattle>(&b);
}

TEST_F(BusTest, RemovalMatchesBothTheObjectAndTheHandler) {
    Listener a{&journal, "a"}, b{&journal, "b"};
    auto& e = GameplayEvents::BattleStartEvent;
    e.Subscribe<&Listener::OnBattle>(&a);
    e.Subscribe<&Listener::OnOther>(&a);
    e.Subscribe<&Listener::OnBattle>(&b);

    e.Unsubscribe<&Listener::OnOther>(&b);   // never registered: nothing changes
    e.Unsubscribe<&Listener::OnBattle>(&a);  // a's other handler and b stay
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(journal, (Journal{"a.other", "b"}));

    e.Unsubscribe<&Listener::OnOther>(&a);
    e.Unsubscribe<&Listener::OnBattle>(&b);
}

TEST_F(BusTest, HandlersThatUnsubscribeDuringASendAreAllCalledOnce) {
    IdleSoldier soldiers[3] = {{&journal, "s0"}, {&journal, "s1"}, {&journal, "s2"}};
    for (IdleSoldier& s : soldiers) s.Enter();
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(journal, (Journal{"s0", "s1", "s2"})) << "the send goes over the list as it was when it began";
    journal.clear();
    GameplayEvents::SendBattleStartEvent();
    EXPECT_TRUE(journal.empty()) << "and the next send sees the list without them";
}

TEST_F(BusTest, ChangesMadeDuringASendTakeEffectAtTheNextSend) {
    // a's handler subscribes b and takes c off; this send still calls c and does not call b.
    struct Changer {
        Journal* journal;
        Listener* late;
        Listener* doomed;
        void OnBattle() {
            journal->push_back("changer");
            GameplayEvents::BattleStartEvent.Subscribe<&Listener::OnBattle>(late);
            GameplayEvents::BattleStartEvent.Unsubscribe<&Listener::OnBattle>(doomed);
        }
    };
    Listener late{&journal, "late"}, doomed{&journal, "doomed"};
    Changer changer{&journal, &late, &doomed};
    auto& e = GameplayEvents::BattleStartEvent;
    e.Subscribe<&Changer::OnBattle>(&changer);
    e.Subscribe<&Listener::OnBattle>(&doomed);
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(journal, (Journal{"changer", "doomed"}));

    e.Unsubscribe<&Changer::OnBattle>(&changer);
    journal.clear();
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(journal, (Journal{"late"}));
    e.Unsubscribe<&Listener::OnBattle>(&late);
}

TEST_F(BusTest, ABaseClassHandlerIsOneRegistrationWhateverPointerSubscribedIt) {
    Derived soldier;
    soldier.Subscribe();                 // subscribed from the base class's code
    GameplayEvents::SendBattleStartEvent();
    EXPECT_EQ(soldier.calls, (Journal{"derived"})) << "the handler is called virtually";
    // Unsubscribed through a pointer of the derived type: still the same registration.
    GameplayEvents::BattleStartEvent.Unsubscribe<&Base::OnBattle>(&soldier);
}

TEST_F(BusTest, ArgumentsReachEveryHandler) {
    struct Armoury {
        std::vector<float> weights;
        std::vector<GameObject*> objects;
        void OnWeapon(GameObject* go, float weight) {
            objects.push_back(go);
            weights.push_back(weight);
        }
    } armoury;
    Scene scene;
    GameObject* weapon = scene.CreateGameObject("weapon");
    GameplayEvents::WeaponCreatedEvent.Subscribe<&decltype(armoury)::OnWeapon>(&armoury);
    GameplayEvents::SendWeaponCreatedEvent(weapon, 0.25f);
    GameplayEvents::WeaponCreatedEvent.Unsubscribe<&decltype(armoury)::OnWeapon>(&armoury);
    GameplayEvents::SendWeaponCreatedEvent(weapon, 0.5f);
    EXPECT_EQ(armoury.weights, (std::vector<float>{0.25f}));
    EXPECT_EQ(armoury.objects, (std::vector<GameObject*>{weapon}));
}

TEST_F(BusTest, ADestroyedSubscriberIsNeverCalledAgain) {
    Scene scene;
    GameObject* stage = scene.CreateGameObject("stage");
    GameObject* survivor = scene.CreateGameObject("survivor");
    scene.CreateGameObject("soldier", &stage->GetTransform())->AddComponent<StageWatcher>(journal);
    survivor->AddComponent<StageWatcher>(journal);
    GameplayEvents::SendStageClearedEvent(nullptr);
    EXPECT_EQ(journal, (Journal{"soldier", "survivor"}));

    scene.Destroy(stage);   // the soldier goes with its stage
    scene.FlushDestroyQueue();
    journal.clear();
    GameplayEvents::SendStageClearedEvent(nullptr);
    EXPECT_EQ(journal, (Journal{"survivor"}));
    scene.DestroyAll();
    EXPECT_EQ(GameplayEvents::StageClearedEvent.Count(), 0u) << "each removed exactly its own registration";
}

TEST_F(BusTest, ASubscriberDestroyedDuringASendIsSkippedByThatSend) {
    // Scene teardown runs every OnDestroy before freeing anything; a handler of one object that
    // raises an event then must not reach a component already freed. Simulated here by a second
    // scene whose objects are all freed while a send is running.
    struct Killer {
        Scene* scene;
        void OnCleared(StageController*) { scene->DestroyAll(); }
    };
    auto scene = std::make_unique<Scene>();
    Killer killer{scene.get()};
    GameplayEvents::StageClearedEvent.Subscribe<&Killer::OnCleared>(&killer);
    scene->CreateGameObject("victim")->AddComponent<StageWatcher>(journal);
    GameplayEvents::SendStageClearedEvent(nullptr);
    EXPECT_TRUE(journal.empty()) << "the victim was freed before its turn came";
    GameplayEvents::StageClearedEvent.Unsubscribe<&Killer::OnCleared>(&killer);
    EXPECT_EQ(GameplayEvents::StageClearedEvent.Count(), 0u);
}
