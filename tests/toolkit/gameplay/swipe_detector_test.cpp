/*
 * Drives a real SwipeDetector with queued pointer events and checks which of its four signals
 * fire. The fixture connects each signal to a lambda that appends a word to one shared list, so a
 * test clears that list, performs a flick and compares the whole list, which also catches extra or
 * doubled signals. Make has to run before the first flick. The cases pin down direction, minimum
 * length, minimum speed, angle limit and the pairing of press with release.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/scene/recorder.h"
#include "toolkit/gameplay/swipe_detector.h"

using QVGameplay::SwipeDetector;
using QVGameplay::SwipeSettings;

namespace {

// One detector in a scene, fed pointer events frame by frame; every event it raises is written down.
struct SwipeFixture : testing::Test {
    static constexpr float WARM_UP = 1.0f / 64.0f;   // exact in binary, so later times stay exact

    Scene scene;
    GameObject* holder = scene.CreateGameObject("swipe");
    std::vector<std::string> fired;

    // Input is a single shared instance, so it is reset on both sides of a test to keep a held
    // finger or a queued event from leaking into the next one.
    SwipeFixture() { Input::Instance().Reset(); }
    ~SwipeFixture() override { Input::Instance().Reset(); }

    SwipeDetector* Make(const SwipeSettings& settings = {}) {
        auto* detector = holder->AddComponent<SwipeDetector>(settings);
        detector->OnSwipeUp().Connect([this] { fired.push_back("up"); });
        detector->OnSwipeDown().Connect([this] { fired.push_back("down"); });
        detector->OnSwipeLeft().Connect([this] { fired.push_back("left"); });
        detector->OnSwipeRight().Connect([this] { fired.push_back("right"); });
        Frame({}, WARM_UP);
        return detector;
    }

    void Frame(const std::vector<PointerEvent>& events, float dt) {
        // Events given together are applied together before the scene runs, so the detector sees
        // them all within one frame and at one moment of game time.
        for (const PointerEvent& event : events) Input::Instance().Queue(event);
        Input::Instance().ApplyQueued();
        RunFrame(scene, dt);
    }

    // Press at `from`, follow the finger in `frames` equal steps and release at `to`, `seconds`
    // of game time after the press.
    void Flick(Vec2 from, Vec2 to, float seconds, int frames = 1) {
        // The press takes a frame of its own, so `frames` steps make frames + 1 calls: 0.05 s in 4
        // steps is a press, moves at 1/4, 2/4 and 3/4, and a release, each 0.0125 s apart.
        // `frames` must be at least 1.
        const float dt = seconds / static_cast<float>(frames);
        Frame({{PointerPhase::Down, from}}, dt);
        for (int i = 1; i < frames; ++i) {
            Frame({{PointerPhase::Move, glm::mix(from, to, static_cast<float>(i) / frames)}}, dt);
        }
        Frame({{PointerPhase::Up, to}}, dt);
    }
};

using Fired = std::vector<std::string>;
const Vec2 START(500.0f, 800.0f);

}  // namespace

TEST_F(SwipeFixture, NamesEachFlickByItsAxis) {
    struct Case { const char* what; Vec2 move; int frames; Fired expected; };
    // Horizontal names run against the finger (x falling gives "right") while vertical ones follow
    // it. An offset of 57.7 against 100 is about 30 degrees. In the last case one step covers only
    // 37.5 px, under the 60 px minimum, so it passes only if the length is taken from the press.
    const Case cases[] = {
        {"towards the left of the screen", {-100, 0}, 1, {"right"}},
        {"towards the right of the screen", {100, 0}, 1, {"left"}},
        {"up the screen", {0, 100}, 1, {"up"}},
        {"down the screen", {0, -100}, 1, {"down"}},
        {"30 degrees off the left", {-100, 57.7f}, 1, {"right"}},
        {"30 degrees off down", {-57.7f, -100}, 1, {"down"}},
        {"followed over several frames, measured from the press", {0, 150}, 4, {"up"}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        Flick(START, START + c.move, 0.05f, c.frames);
        EXPECT_EQ(fired, c.expected);
    }
}

TEST_F(SwipeFixture, FlickMustBeLongerThanTheMinimumDistance) {
    struct Case { const char* what; float length; Fired expected; };
    const Case cases[] = {
        {"just under", 59.5f, {}},
        {"exactly at the minimum", 60.0f, {}},
        {"just over", 60.5f, {"left"}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        // Even 59.5 px in 1/64 s is 3808 px/s, so length alone decides the outcome.
        Flick(START, START + Vec2(c.length, 0), 1.0f / 64.0f);   // well over the minimum speed
        EXPECT_EQ(fired, c.expected);
    }
}

TEST_F(SwipeFixture, FlickMustBeFasterThanTheMinimumSpeed) {
    struct Case { const char* what; float length; float seconds; Fired expected; };
    // The limit is strict: 375 px in 0.25 s is exactly 1500 px/s and stays silent, while 376 px
    // gives 1504 px/s and fires.
    const Case cases[] = {
        {"100 px in 0.05 s is 2000 px/s", 100, 0.05f, {"right"}},
        {"100 px in 0.1 s is 1000 px/s", 100, 0.1f, {}},
        {"exactly 1500 px/s", 375, 0.25f, {}},
        {"a pixel more in the same time", 376, 0.25f, {"right"}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        Flick(START, START - Vec2(c.length, 0), c.seconds);
        EXPECT_EQ(fired, c.expected);
    }
}

TEST_F(SwipeFixture, AnglesAreExclusiveAndHorizontalWinsTies) {
    struct Case { const char* what; float maxAngle; Vec2 move; Fired expected; };
    // At a limit of 45 a diagonal is exactly 45 degrees from both axes and matches neither. At 50
    // it lies within reach of both, and the expected result shows that the horizontal one is
    // taken.
    const Case cases[] = {
        {"up-left diagonal", 45, {-100, 100}, {}},
        {"up-right diagonal", 45, {100, 100}, {}},
        {"down-left diagonal", 45, {-100, -100}, {}},
        {"down-right diagonal", 45, {100, -100}, {}},
        {"a little steeper than the diagonal", 45, {99, 100}, {"up"}},
        {"a little flatter than the diagonal", 45, {100, -99}, {"left"}},
        {"wide limit: a diagonal reads as horizontal first", 50, {-100, 100}, {"right"}},
        {"wide limit, other side", 50, {100, -100}, {"left"}},
        {"narrow limit: 30 degrees off is nothing", 20, {100, 57.7f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* object = scene.CreateGameObject("swipe");
        // Make adds the detector to `holder`, and the settings are passed in on creation, so each
        // case needs a new object. It is destroyed afterwards, as a detector left alive would
        // write into the same list.
        holder = object;
        Make({.maxAngleDiff = c.maxAngle});
        fired.clear();
        Flick(START, START + c.move, 0.05f);
        EXPECT_EQ(fired, c.expected);
        scene.Destroy(object);
    }
}

TEST_F(SwipeFixture, OnlyAReleaseOfAPressItSawCounts) {
    Make();
    // The press arrives while the object is inactive. Measured from (0, 0), the release at (200,
    // 800) would look like a long stroke upwards, which is the false flick ruled out here.
    holder->SetActive(false);
    Frame({{PointerPhase::Down, START}}, WARM_UP);
    holder->SetActive(true);
    Frame({{PointerPhase::Up, START + Vec2(-300, 0)}}, WARM_UP);
    EXPECT_EQ(fired, Fired{}) << "a press it did not see gives no flick, not one from the corner";

    Frame({{PointerPhase::Down, START}, {PointerPhase::Up, START + Vec2(-300, 0)}}, WARM_UP);
    EXPECT_EQ(fired, Fired{}) << "press and release in one frame have no length and no duration";

    Flick(START, START + Vec2(-300, 0), 0.05f);
    EXPECT_EQ(fired, Fired{"right"}) << "and the detector still works afterwards";
}
