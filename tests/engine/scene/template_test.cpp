/*
 * Registers a builder under a path, instantiates it twice and checks that the clones are
 * independent and that Awake runs after the whole tree is built; an unknown path must give null
 * and a logged error.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/recorder.h"

namespace {

class Counter final : public Component {
public:
    int count = 0;
    bool sawChild = false;
    // BuildCounter adds this component before it creates the child, so the Recorder is found only
    // if Awake is held back until the builder has returned.
    void Awake() override { sawChild = GetComponentInChildren<Recorder>() != nullptr; }
};

GameObject* BuildCounter(Scene& scene, Transform* parent, Journal& journal) {
    GameObject* root = scene.CreateGameObject("Counter", parent);
    root->AddComponent<Counter>();
    GameObject* child = scene.CreateGameObject("Child", &root->GetTransform());
    child->AddComponent<Recorder>(journal, "child");
    return root;
}

}  // namespace

TEST(Templates, ClonesAreFreshAndAwakeSeesTheWholeTree) {
    Journal journal;
    Templates::Register("Tests/Counter", [&](Scene& s, Transform* p) { return BuildCounter(s, p, journal); });
    Scene scene;
    GameObject* holder = scene.CreateGameObject("holder");
    GameObject* a = scene.Instantiate("Tests/Counter", &holder->GetTransform());
    GameObject* b = Instantiate("Tests/Counter");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetTransform().Parent(), &holder->GetTransform());
    a->GetComponent<Counter>()->count = 5;
    EXPECT_EQ(b->GetComponent<Counter>()->count, 0) << "clones must not share state";
    EXPECT_TRUE(a->GetComponent<Counter>()->sawChild) << "Awake waits until the template is built";
    // Each of the two clones has its own Recorder, which wakes once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Awake"), 2);
}

TEST(Templates, UnknownPathIsAnErrorNotACrash) {
    LogCapture capture;
    Scene scene;
    EXPECT_EQ(scene.Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(capture.ContainsError("Prefabs/Nothing"));
}
