/*
 * Covers three small scene helpers: a component that destroys its object after a set time, a relay
 * that passes event names to listeners, and a search for a component up the parent chain. The
 * timing test uses the fixture's clock and frames, while the other two build a bare Scene and call
 * the helpers directly.
 */
#include <string>
#include <vector>

#include "tests/toolkit/gameplay/tween_fixture.h"
#include "toolkit/gameplay/event_propagator.h"
#include "toolkit/gameplay/kill_me_please.h"
#include "toolkit/gameplay/scene_object_extensions.h"

using QVGameplay::KillMePlease;

using SmallComponentsTest = TweenFixture;

// Counting from waking, 1 of the 2 seconds is gone before the first frame, so four quarter-second
// frames remain. Counting from the first frame, that frame only starts the count and eight more
// make up the 2 seconds.
TEST_F(SmallComponentsTest, KillMePleaseCountsFromWakingOrFromTheFirstFrame) {
    struct Case { const char* what; bool onAwake; int framesAlive; };
    // Made 1 s (four frames) before its first frame runs; kill time 2 s.
    const Case cases[] = {
        {"counting from waking", true, 4},
        {"counting from the first frame", false, 9},   // its first frame plus eight more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = scene.CreateGameObject("holder");
        // An inactive parent keeps the effect from waking when its component is added, so the test
        // decides when waking happens.
        holder->SetActive(false);
        GameObject* effect = scene.CreateGameObject("effect", &holder->GetTransform());
        effect->AddComponent<KillMePlease>(2.0f, c.onAwake);
        // Turns false once the object is destroyed, which a raw pointer could not show.
        Ref<GameObject> alive(effect);
        // Wakes as the holder switches on, but only starts with the next frame's update.
        holder->SetActive(true);
        // Moves the clock on without updating the scene, so time passes between waking and the
        // first frame.
        for (int i = 0; i < 4; ++i) scene.Clock().BeginFrame(STEP);   // time passing before the first update
        int frames = 0;
        // The limit of 20 keeps the loop from running for ever if the object is never destroyed.
        while (alive && frames < 20) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesAlive);
    }
}

TEST(EventPropagator, PassesTheEventNameOn) {
    Scene scene;
    auto* relay = scene.CreateGameObject("relay")->AddComponent<EventPropagator>();
    std::vector<std::string> heard;
    relay->Event().Connect([&heard](const std::string& name) { heard.push_back(name); });
    relay->PropagateEvent("Footstep");
    relay->PropagateEvent("Swing");
    EXPECT_EQ(heard, (std::vector<std::string>{"Footstep", "Swing"}));
}

namespace {
// The id tells which object's component was found.
struct Marker final : Component {
    explicit Marker(int id) : id(id) {}
    int id;
};
}  // namespace

TEST(SceneObjectExtensions, FindsOnSelfThenNearestParentActiveOrNot) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* middle = scene.CreateGameObject("middle", &root->GetTransform());
    GameObject* leaf = scene.CreateGameObject("leaf", &middle->GetTransform());
    root->AddComponent<Marker>(1);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(*leaf)->id, 1);
    middle->AddComponent<Marker>(2);
    // Switching the middle object off also makes the leaf inactive in the scene, and the search
    // must still find the marker there.
    middle->SetActive(false);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(*leaf)->id, 2) << "nearest first";
    leaf->AddComponent<Marker>(3);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(*leaf)->id, 3) << "self first";
    // None of the three objects has this component, so the search runs past the root and gives
    // null.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<RoutineHost>(*leaf), nullptr);
}
