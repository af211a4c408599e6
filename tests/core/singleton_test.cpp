/*
 * Wakes small managers by start-up list, by first use and by adding a duplicate, and checks that
 * Init runs once and in the right order. Each Init appends a word to one shared list, which the
 * fixture empties before each test, so the order of set-up can be compared as a whole.
 */
#include <gmock/gmock.h>

#include "core/singleton_component.h"
#include "tests/core/core_fixture.h"

using QVCore::Bootstrap;
using QVCore::SingletonComponent;

namespace {

std::vector<std::string> s_inits;

struct FirstManager final : SingletonComponent<FirstManager> {
    void Init() override { s_inits.push_back("first"); }
};
struct SecondManager final : SingletonComponent<SecondManager> {
    // Relies on the first manager being set up already, as the game's managers do.
    void Init() override { s_inits.push_back(FirstManager::HasInstance() ? "second after first" : "second alone"); }
};
struct LazyManager final : SingletonComponent<LazyManager> {
    void Init() override { s_inits.push_back("lazy"); }
};

struct Singletons : CoreFixture {
    Singletons() { s_inits.clear(); }
};

}  // namespace

TEST_F(Singletons, TheStartUpListWakesManagersInItsOrder) {
    GameObject* a = scene->CreateGameObject("A");
    GameObject* b = scene->CreateGameObject("B");
    // The list runs against the order of creation. B therefore wakes while no FirstManager
    // instance is set up, which is why its entry reads "second alone".
    Bootstrap::Current()->AddToStartUpList({b, a});
    b->AddComponent<SecondManager>();
    a->AddComponent<FirstManager>();
    EXPECT_TRUE(s_inits.empty()) << "listed objects wait for their turn";
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(s_inits, (std::vector<std::string>{"second alone", "first"})) << "the list's order, not creation's";

    GameObject* late = scene->CreateGameObject("Late");
    // The object is inactive when its component is added, so being listed is what has to wake it.
    late->SetActive(false);
    late->AddComponent<LazyManager>();
    Bootstrap::Current()->AddToStartUpList({late});
    EXPECT_EQ(s_inits.back(), "lazy") << "listed after the start-up ran: woken at once";
}

TEST_F(Singletons, InitRunsOnceWhetherFoundMadeOrWoken) {
    EXPECT_THAT(LazyManager::Instance()->GetGameObject().Name(), testing::StartsWith("(singleton) "));
    EXPECT_THAT(LazyManager::Instance()->GetGameObject().Name(), testing::EndsWith("LazyManager"));
    EXPECT_EQ(LazyManager::Instance(), LazyManager::Instance());
    EXPECT_EQ(s_inits, std::vector<std::string>{"lazy"});

    GameObject* extra = scene->CreateGameObject("extra");
    // This pointer is only compared later, never followed, because the component is gone after the
    // tick. The object itself stays.
    LazyManager* duplicate = extra->AddComponent<LazyManager>();
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(extra->GetComponent<LazyManager>(), nullptr) << "a second instance removes itself";
    EXPECT_NE(LazyManager::Instance(), duplicate);
    EXPECT_EQ(s_inits.size(), 1u);
}

TEST_F(Singletons, NoNewInstanceAfterQuit) {
    app->Quit();
    EXPECT_EQ(LazyManager::Instance(), nullptr) << "nothing is made during tear-down";
}

TEST_F(Singletons, ASecondBootstrapRemovesItsObject) {
    Bootstrap* first = Bootstrap::Current();
    ASSERT_NE(first, nullptr);
    GameObject* other = scene->CreateGameObject("Other boot");
    // Unlike a duplicate manager, a second Bootstrap takes its whole object with it, so the scene
    // no longer finds it by name.
    other->AddComponent<Bootstrap>();
    app->Tick(1.0f / 60.0f);
    EXPECT_EQ(Bootstrap::Current(), first);
    EXPECT_EQ(scene->Find("Other boot"), nullptr);
}
