/*
 * Checks when component hooks run and what look-ups find. Awake and OnEnable fire inside the call
 * that makes a component live, while Start waits for a frame and comes before the component's
 * first update hook. Recorders log each hook under their own name, and the tests compare the whole
 * journal, so a missing, repeated or misplaced call fails. The last tests turn to look-ups: which
 * objects they skip, and how they find a base class that lies at an offset within the component.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/recorder.h"

TEST(Lifecycle, AddComponentOnActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    Journal journal;
    Scene scene;
    GameObject* object = scene.CreateGameObject("a");
    object->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    RunFrame(scene);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivationAndParentsGate) {
    Journal journal;
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", &parent->GetTransform());
    // Switched off before the component is added; otherwise Awake and OnEnable would run inside
    // AddComponent.
    parent->SetActive(false);
    child->AddComponent<Recorder>(journal, "child");
    RunFrame(scene);
    EXPECT_TRUE(journal.empty()) << "a component under an inactive parent must not wake";
    EXPECT_TRUE(child->ActiveSelf());
    // The child's own flag stays on; whether it is live depends on its parents as well.
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    // No frame has run since SetActive, so the hooks come from the call itself.
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    // No Start precedes it: the component was enabled and disabled again without a frame in
    // between.
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    journal.clear();
    RunFrame(scene);
    EXPECT_TRUE(journal.empty()) << "disabled components must not update";
    parent->SetActive(true);
    RunFrame(scene);
    EXPECT_EQ(journal, (Journal{"child.OnEnable", "child.Start", "child.Update", "child.LateUpdate"}))
        << "Awake runs once; Start waits for the first frame the component is live";
}

TEST(Lifecycle, DisabledComponentGetsNoStartUntilEnabled) {
    Journal journal;
    Scene scene;
    GameObject* object = scene.CreateGameObject("a");
    Recorder* recorder = object->AddComponent<Recorder>(journal, "a");
    // The component is already awake and enabled by now, so disabling it adds OnDisable but cannot
    // take those two back.
    recorder->SetEnabled(false);
    RunFrame(scene);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    journal.clear();
    recorder->SetEnabled(true);
    RunFrame(scene);
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

namespace {
// Makes a new recorder from its own Update.
class Spawner final : public Component {
public:
    explicit Spawner(Journal& journal) : m_journal(journal) {}
    void Update() override {
        // Spawns once; without the flag the second frame would make another recorder and its hooks
        // would mix into the journal.
        if (m_done) return;
        m_done = true;
        GetGameObject().GetScene().CreateGameObject("late")->AddComponent<Recorder>(m_journal, "late");
    }

private:
    Journal& m_journal;
    bool m_done = false;
};
}  // namespace

TEST(Lifecycle, ComponentMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Journal journal;
    Scene scene;
    scene.CreateGameObject("spawner")->AddComponent<Spawner>(journal);
    RunFrame(scene);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.LateUpdate"}))
        << "made mid-Update: no Update this frame, but Start before its first hook";
    journal.clear();
    RunFrame(scene);
    EXPECT_EQ(journal, (Journal{"late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, OnlyOverriddenHooksAreListed) {
    struct Quiet final : Component {};
    struct Busy final : Component {
        void Update() override {}
    };
    // Hooks are worked out from the type alone, with no instance. The empty virtuals inherited
    // from Component do not count, but an override does even when its body is empty, as in Busy.
    EXPECT_EQ(Component::HooksOf<Quiet>(), 0);
    EXPECT_NE(Component::HooksOf<Busy>(), 0);
    EXPECT_NE(Component::HooksOf<Recorder>(), 0);
}

TEST(Lifecycle, LookupsFindInactiveOnlyWhenAsked) {
    Journal journal;
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* hidden = scene.CreateGameObject("hidden", &root->GetTransform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(journal, "hidden");
    // The recorder is switched off through its object, not by its own flag; without the extra
    // argument both the child search and the scene search pass it by.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Recorder>(true), nullptr);
    // The upward search begins at the object itself, so it returns the object's own recorder.
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true), hidden->GetComponent<Recorder>());
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    hidden->SetActive(true);
    // A path names the parent first; the same object could not be found by name while it was
    // inactive.
    EXPECT_EQ(scene.Find("root/hidden"), hidden);
}

namespace {
// A second base, reached by a cross cast, lies at another place within each class that has it.
struct Tinted {
    virtual ~Tinted() = default;
    int tint = 0;
};
struct Plain : Component {};
struct TintedFirst : Component, Tinted {};
struct TintedAfterMore : Component {
    // Pushes the Tinted base of TintedLast further in than that of TintedFirst, so an offset
    // remembered for one class would be wrong for the other.
    double padding[3] = {};
};
struct TintedLast final : TintedAfterMore, Tinted {};
}  // namespace

// The cast of each class is kept after its first: later look-ups of every class, in every order,
// find the very base the dynamic_cast finds, and nothing where it finds nothing.
TEST(Lifecycle, LookupsByTypeFindEachBaseWhereverItLies) {
    Scene scene;
    GameObject* object = scene.CreateGameObject("o");
    Plain* plain = object->AddComponent<Plain>();
    TintedLast* last = object->AddComponent<TintedLast>();
    TintedFirst* first = object->AddComponent<TintedFirst>();
    // The first round makes the casts and the second relies on what was kept from them. Both must
    // agree, for hits as well as for the Recorder look-up that finds nothing.
    for (int round = 0; round < 2; ++round) {
        const std::vector<Tinted*> tinted = object->GetComponents<Tinted>();
        ASSERT_EQ(tinted.size(), 2u);
        // Results follow the order in which components were added: last before first, with the
        // plain one left out because it has no Tinted base.
        EXPECT_EQ(tinted[0], static_cast<Tinted*>(last));
        EXPECT_EQ(tinted[1], static_cast<Tinted*>(first));
        // Asking for a base class finds the derived component.
        EXPECT_EQ(object->GetComponent<TintedAfterMore>(), last);
        // Every component matches Component, so the one added first is returned; a const type must
        // work as well.
        EXPECT_EQ(object->GetComponent<const Component>(), plain);
        EXPECT_EQ(scene.FindObjectOfType<TintedFirst>(), first);
        EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    }
    // Confirms that the Tinted part starts at another address than the whole object, so a look-up
    // that reused the component's address unadjusted would fail the checks above.
    EXPECT_NE(static_cast<void*>(static_cast<Tinted*>(last)), static_cast<void*>(last)) << "the case is not a trivial one";
}
