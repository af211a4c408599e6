/*
 * Checks that destruction is deferred: Destroy marks an object or component, and the flush at the
 * end of the frame runs its last hooks, frees it and turns every Ref to it null. Tests either run
 * whole frames or call RunUpdate and FlushDestroyQueue by hand to look in between. After a flush
 * raw pointers to what was destroyed dangle, so the checks go through Ref. Recorders write their
 * hooks to a shared journal, which gives the order of events.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/recorder.h"

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndRefsGoNull) {
    Journal journal;
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", &parent->GetTransform());
    Recorder* recorder = child->AddComponent<Recorder>(journal, "child");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recorderRef(recorder);
    // Gets Awake, OnEnable, Start and the first updates out of the way, so that the cleared
    // journal holds just what follows Destroy.
    RunFrame(scene);
    journal.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(parentRef != nullptr) << "still reachable until the end of the frame";
    EXPECT_EQ(recorderRef.Get(), recorder);
    // Update and flush are run one at a time, so the state between them can be checked; LateUpdate
    // is not run and so is missing from the journal.
    scene.RunUpdate();
    EXPECT_EQ(journal, (Journal{"child.Update"})) << "the rest of the frame still runs";
    scene.FlushDestroyQueue();
    EXPECT_EQ(journal, (Journal{"child.Update", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_TRUE(recorderRef == nullptr) << "children go with their parent";
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Destroy, StaleRefNeverResolvesToAReusedSlot) {
    Scene scene;
    Ref<GameObject> old(scene.CreateGameObject("old"));
    scene.Destroy(old.Get());
    scene.FlushDestroyQueue();
    GameObject* fresh = scene.CreateGameObject("fresh");   // likely takes the freed slot
    // A slot number alone would make the old Ref point at the new object; it must read as null
    // even if the slot is taken again.
    EXPECT_TRUE(old == nullptr);
    EXPECT_FALSE(old == fresh);
}

namespace {
// Destroys another object from its own OnDestroy: the scene must finish both in one flush.
class Chain final : public Component {
public:
    explicit Chain(Ref<GameObject> next) : m_next(next) {}
    void OnDestroy() override {
        // Runs while the queue is being flushed, so the queue grows under the flush. The Ref is
        // tested first because the next object may already be gone.
        if (m_next) Destroy(m_next.Get());
    }

private:
    Ref<GameObject> m_next;
};

class SelfDestroyer final : public Component {
public:
    void Update() override {
        Destroy(&GetGameObject());
        Destroy(&GetGameObject());   // twice is the same as once
        // Still valid after Destroy: the component lives until the flush, so the rest of its
        // Update may touch its members.
        ++updates;
    }
    int updates = 0;
};
}  // namespace

TEST(Destroy, DestroyFromHandlersIsSafe) {
    Scene scene;
    Ref<GameObject> last(scene.CreateGameObject("last"));
    GameObject* first = scene.CreateGameObject("first");
    first->AddComponent<Chain>(last);
    scene.Destroy(first);
    scene.FlushDestroyQueue();
    EXPECT_TRUE(last == nullptr) << "an object destroyed from OnDestroy goes in the same flush";

    GameObject* self = scene.CreateGameObject("self");
    SelfDestroyer* destroyer = self->AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> ref(destroyer);
    // One frame covers both the Update and the flush; from here on self and destroyer dangle and
    // only the Ref may be read.
    RunFrame(scene);
    EXPECT_TRUE(ref == nullptr);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    Journal journal;
    Scene scene;
    GameObject* object = scene.CreateGameObject("o");
    Recorder* recorder = object->AddComponent<Recorder>(journal, "r");
    Ref<Recorder> ref(recorder);
    scene.Destroy(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "look-ups skip what is being destroyed";
    RunFrame(scene);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(object->Components().empty());
    // Awake ran when the component was added, so it still gets OnDestroy although it never
    // started.
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 0) << "destroyed before its first frame";
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    Scene scene;
    Ref<GameObject> ref(scene.CreateGameObject("timed"));
    scene.Destroy(ref.Get(), 0.5f);
    for (int i = 0; i < 20; ++i) RunFrame(scene, 0.02f);   // 0.4 s
    EXPECT_TRUE(ref != nullptr);
    // 26 frames make 0.52 s. The one frame beyond 0.5 leaves room for rounding in the summed time.
    for (int i = 0; i < 6; ++i) RunFrame(scene, 0.02f);
    EXPECT_TRUE(ref == nullptr);
}

// The scene answers searches in the order its objects were made, whatever came and went between:
// an effect made and freed only in a drawn run must not reorder what the game finds, or a drawn
// battle and its headless replay would walk the soldiers in different orders.
TEST(Destroy, SearchesKeepTheSurvivorsInTheOrderTheyWereMade) {
    Journal journal;
    Scene scene;
    std::vector<Recorder*> made;
    for (const char* name : {"a", "b", "c", "d", "e"}) made.push_back(scene.CreateGameObject(name)->AddComponent<Recorder>(journal, name));
    RunFrame(scene);
    scene.Destroy(&made[1]->GetGameObject());
    scene.FlushDestroyQueue();
    // Filling the gap with the last entry would be cheaper but would give a, e, c, d; the order of
    // making must survive a removal.
    const std::vector<Recorder*> expected = {made[0], made[2], made[3], made[4]};
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), expected);
    // Made after a removal, so it may land in a freed slot; it must still come last in the search.
    Recorder* late = scene.CreateGameObject("late")->AddComponent<Recorder>(journal, "late");
    scene.Destroy(&made[0]->GetGameObject());
    scene.FlushDestroyQueue();
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{made[2], made[3], made[4], late}));
}
