/*
 * Tests the screen manager's stack: pushing, replacing, popping, the back key, paths that cannot
 * be opened and screens destroyed from outside. A typical test stacks screens from registered
 * paths, performs one operation, then compares the paths reported by Automation, bottom first,
 * with the expected ones and looks at which screens are active. Destroying takes effect only at
 * the end of a frame, so tests run Frame() before reading the list of destroyed screens and read a
 * doomed screen before that frame.
 */
#include <gtest/gtest.h>

#include "core/ui/pop_up_base.h"
#include "engine/base/display.h"
#include "engine/base/log.h"
#include "tests/toolkit/ui/screen_stack_fixture.h"

using QVUserInterface::Screen;
using Paths = std::vector<std::string>;

namespace {

constexpr const char* A = "Tests/Screens/A";
constexpr const char* B = "Tests/Screens/B";
constexpr const char* C = "Tests/Screens/C";
constexpr const char* N = "Tests/Screens/N";
constexpr const char* NO_SCREEN = "Tests/Screens/NoScreen";

// A screen with a back control of its own: the back key must reach it rather than pop it.
struct StubbornScreen final : RecordingScreen {
    // Static so that a test can read the count without a pointer to the instance; the fixture sets
    // it back to 0 for each test.
    static inline int s_backPresses = 0;
    // Does not call the inherited version, whose default is to pop the screen.
    void OnBackPressed() override { ++s_backPresses; }
};

struct ScreenStack : ScreenStackFixture {
    ScreenStack() {
        for (const char* path : {A, B, C, N}) RegisterScreen(path);
        RegisterScreen<StubbornScreen>("Tests/Screens/Stubborn");
        // The path is registered and yields an object, but one without a Screen component. This is
        // a different failure from a path that has no template.
        Templates::Register(NO_SCREEN, [](Scene& scene, Transform* parent) {
            return &UiFactory::CreateRect(scene, "NoScreen", parent)->GetGameObject();
        });
        StubbornScreen::s_backPresses = 0;
    }
    // Pushes each path in turn and returns the screens, bottom first.
    std::vector<Screen*> Stack(std::initializer_list<const char*> paths) {
        std::vector<Screen*> screens;
        for (const char* path : paths) screens.push_back(manager->PushScreen(path, false));
        return screens;
    }
    // A new manager over the same canvas, with no screens.
    void StartOver() {
        // The objects go away in the Frame() call below, not during this loop, so the stack is not
        // changed while it is being walked.
        for (Screen* screen : manager->GetScreenStack()) Destroy(&screen->GetGameObject());
        Destroy(&manager->GetGameObject());
        Frame();
        manager = QVUserInterface::ScreenManager::Instance();
        // A new manager knows no canvas, and without one it would refuse every push.
        manager->SetRootCanvas(canvas);
        // Cleared last, because the frame above has just recorded the screens of the finished
        // case.
        RecordingScreen::DestroyedScreens().clear();
    }
    static bool Shown(const Screen* screen) { return screen->GetGameObject().ActiveSelf(); }
    // The position among the canvas's children; a later sibling is drawn above an earlier one. The
    // fixture's backdrop holds place 0, so the first screen gets place 1.
    static size_t Place(const Screen* screen) { return screen->GetTransform().SiblingIndex(); }
};

}  // namespace

TEST_F(ScreenStack, AnEmptyStackHasNoScreen) {
    EXPECT_EQ(manager->GetCurrentScreen(), nullptr);
    EXPECT_EQ(manager->GetScreenStackCount(), 0);
    EXPECT_EQ(StateScreens(), Paths{}) << "the driver sees an empty list, not a missing field";
}

TEST_F(ScreenStack, PushMakesTheScreenUnderTheCanvasAndHidesTheOneItCovers) {
    const auto screens = Stack({A, B});
    ASSERT_NE(screens[0], nullptr);
    ASSERT_NE(screens[1], nullptr);
    EXPECT_EQ(manager->GetCurrentScreen(), screens[1]) << "the returned screen is the new top";
    EXPECT_EQ(manager->GetScreenStack(), screens);
    EXPECT_EQ(screens[1]->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_FALSE(Shown(screens[0])) << "covered";
    EXPECT_TRUE(Shown(screens[1]));
    EXPECT_FALSE(screens[0]->GetGameObject().IsBeingDestroyed()) << "a covered screen stays on the stack";
    EXPECT_EQ(StateScreens(), (Paths{A, B}));
}

TEST_F(ScreenStack, PushBehindTakesThePlaceOfTheCoveredScreen) {
    Screen* first = manager->PushScreen(A, true);
    EXPECT_EQ(Place(first), 1u) << "onto an empty stack: no place changes, after the backdrop";
    EXPECT_TRUE(Shown(first));
    // The first screen is at place 1. The new one takes place 1 and pushes it to 2, so drawing
    // order and stack order differ here.
    Screen* behind = manager->PushScreen(B, true);
    EXPECT_EQ(Place(behind), 1u) << "where the covered screen was";
    EXPECT_EQ(Place(first), 2u) << "the covered screen moved one place later, drawn above";
    EXPECT_FALSE(Shown(first));
    EXPECT_EQ(manager->GetCurrentScreen(), behind) << "the new screen is still the top of the stack";
}

TEST_F(ScreenStack, ReplaceSwitchesTheOldTopOffAtOnceAndDestroysItInTheSameFrame) {
    Screen* old = Stack({A})[0];
    // The Ref compares equal to null once the screen is gone, whereas the raw pointer would
    // dangle. That is why old is used only before Frame().
    const Ref<Screen> oldRef = old;
    const size_t oldPlace = Place(old);
    Screen* replacement = manager->ReplaceScreen(B, true);
    EXPECT_EQ(manager->GetScreenStackCount(), 1);
    EXPECT_EQ(manager->GetCurrentScreen(), replacement);
    EXPECT_FALSE(Shown(old));
    EXPECT_TRUE(old->GetGameObject().IsBeingDestroyed()) << "destroyed by the replace itself";
    EXPECT_EQ(Place(replacement), oldPlace) << "behind: in the old screen's place";
    EXPECT_EQ(StateScreens(), Paths{B});
    Frame();
    EXPECT_EQ(oldRef, nullptr) << "gone at the end of the frame";
    EXPECT_EQ(RecordingScreen::DestroyedScreens(), Paths{"A"});
}

TEST_F(ScreenStack, ReplaceAtAStackLevelKeepsTheLowestScreens) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> start;
        // The number of lowest screens that stay. Level 1 on {A, B, C} keeps A and destroys C,
        // then B; level 5 on two screens has nothing to destroy, and a negative level behaves like
        // 0.
        int level;
        Paths after;
        Paths destroyed;   // in the order they left
    };
    const Case cases[] = {
        {"level 0 destroys all, the old top first", {A, B, C}, 0, {N}, {"C", "B", "A"}},
        {"level 1 keeps the bottom screen", {A, B, C}, 1, {A, N}, {"C", "B"}},
        {"a level above the count acts as a push", {A, B}, 5, {A, B, N}, {}},
        {"a negative level destroys all", {A, B}, -1, {N}, {"B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = Stack(c.start);
        // Taken before the replace and read again before Frame(), because in three of the four
        // cases this screen no longer exists after that frame.
        Screen* oldTop = start.back();
        RecordingScreen::DestroyedScreens().clear();
        Screen* added = manager->ReplaceScreenAtStackLevel(N, c.level);
        EXPECT_EQ(manager->GetCurrentScreen(), added);
        EXPECT_EQ(StateScreens(), c.after);
        EXPECT_FALSE(Shown(oldTop)) << "the old top is switched off whether it stays or goes";
        Frame();
        EXPECT_EQ(RecordingScreen::DestroyedScreens(), c.destroyed);
        StartOver();
    }
}

TEST_F(ScreenStack, PopsDestroyTheTopAndShowTheScreenBeneathAgain) {
    const auto screens = Stack({A, B, C});
    // Two pops without a frame between them: the second has to act on B even though the
    // destruction of C is still pending.
    manager->PopScreen();
    manager->PopScreen();
    EXPECT_EQ(StateScreens(), Paths{A});
    EXPECT_TRUE(Shown(screens[0])) << "the player returns to the uncovered screen";
    Frame();
    EXPECT_EQ(RecordingScreen::DestroyedScreens(), (Paths{"C", "B"}));

    LogCapture log;
    // With one screen left the pop is refused and logged, so the player is never left with an
    // empty stack.
    manager->PopScreen();
    EXPECT_EQ(manager->GetCurrentScreen(), screens[0]) << "the last screen is never popped";
    EXPECT_TRUE(Shown(screens[0]));
    EXPECT_TRUE(log.Contains("last screen"));
}

TEST_F(ScreenStack, TheBackKeyGoesToTheTopScreenOnly) {
    Stack({A, B, C});
    Input::Instance().QueueBackKey();
    Frame();
    EXPECT_EQ(StateScreens(), (Paths{A, B})) << "the default back control pops";
    // No new key is queued, so this frame shows that the earlier press was used up and does not
    // pop again.
    Frame();
    EXPECT_EQ(StateScreens(), (Paths{A, B})) << "one press, one pop";

    manager->PushScreen("Tests/Screens/Stubborn", false);
    Input::Instance().QueueBackKey();
    Frame();
    EXPECT_EQ(StubbornScreen::s_backPresses, 1);
    EXPECT_EQ(StateScreens(), (Paths{A, B, "Tests/Screens/Stubborn"})) << "a screen may keep itself";

    // Confirms the premise of this test: no pop-up was open that could have claimed the presses.
    EXPECT_EQ(QVUserInterface::ScreenManager::OpenPopupCount(), 0);
}

TEST_F(ScreenStack, TheBackKeyLeavesScreensAloneWhileAPopUpIsOpen) {
    Stack({A, B});
    GameObject* popup = scene.CreateGameObject("PopUpInfo");
    QVCore::PopUpBase* base = popup->AddComponent<QVCore::PopUpBase>();
    base->InitialiseBase(nullptr);
    // Stops the test if the pop-up is not counted as open, since the result below would then say
    // nothing about pop-ups.
    ASSERT_EQ(QVUserInterface::ScreenManager::OpenPopupCount(), 1);
    Input::Instance().QueueBackKey();
    Frame();
    // The second frame would reveal a press that was merely delayed and reached the screen late.
    Frame();
    EXPECT_EQ(StateScreens(), (Paths{A, B})) << "the press was the pop-up's, not the screen's";
}

TEST_F(ScreenStack, APathWithoutAScreenTemplateIsLoggedAndChangesNothing) {
    using Op = std::function<Screen*(QVUserInterface::ScreenManager&, const char*)>;
    // Wraps the operations in one signature so that they share the checks below. With a usable
    // path the replacing ones would remove B, so a failure has to be noticed before anything is
    // destroyed.
    const std::pair<const char*, Op> operations[] = {
        {"push", [](auto& m, const char* p) { return m.PushScreen(p, false); }},
        {"push behind", [](auto& m, const char* p) { return m.PushScreen(p, true); }},
        {"replace", [](auto& m, const char* p) { return m.ReplaceScreen(p, false); }},
        {"replace at level", [](auto& m, const char* p) { return m.ReplaceScreenAtStackLevel(p, 1); }},
        {"replace all", [](auto& m, const char* p) { return m.ReplaceAllScreens(p); }},
    };
    // One stack serves all ten combinations, so damage done by one of them would also fail the
    // checks of the next.
    const auto screens = Stack({A, B});
    for (const auto& [what, operation] : operations) {
        for (const char* path : {"Tests/Screens/Missing", NO_SCREEN}) {
            SCOPED_TRACE(std::string(what) + " " + path);
            LogCapture log;
            EXPECT_EQ(operation(*manager, path), nullptr);
            EXPECT_TRUE(log.ContainsError(path)) << "the error names the path";
            EXPECT_EQ(StateScreens(), (Paths{A, B}));
            EXPECT_FALSE(Shown(screens[0]));
            EXPECT_TRUE(Shown(screens[1])) << "the top screen stays shown";
            // Lets pending destruction take effect; only then can a leftover object or a wrongly
            // destroyed screen be seen.
            Frame();
            EXPECT_EQ(scene.Find("NoScreen"), nullptr) << "a half-made screen does not linger";
            EXPECT_TRUE(RecordingScreen::DestroyedScreens().empty());
        }
    }
}

TEST_F(ScreenStack, NothingIsMadeWithoutARootCanvas) {
    manager->SetRootCanvas(nullptr);
    LogCapture log;
    EXPECT_EQ(manager->PushScreen(A, false), nullptr);
    EXPECT_TRUE(log.ContainsError("no root canvas"));
    EXPECT_EQ(manager->GetScreenStackCount(), 0);
}

TEST_F(ScreenStack, AScreenDestroyedFromOutsideLeavesTheStack) {
    const auto screens = Stack({A, B});
    // Bypasses the manager altogether. It must drop the dead entry itself, so that A becomes
    // current and a later push counts two screens, not three.
    Destroy(&screens[1]->GetGameObject());
    Frame();
    EXPECT_EQ(StateScreens(), Paths{A});
    EXPECT_EQ(manager->GetCurrentScreen(), screens[0]);
    Screen* pushed = manager->PushScreen(C, false);
    EXPECT_EQ(manager->GetCurrentScreen(), pushed);
    EXPECT_EQ(manager->GetScreenStackCount(), 2);
}

TEST_F(ScreenStack, CanvasSizesComeFromTheRootCanvasAndItsScaler) {
    // The canvas scale is 0.5 at this size, so 540 by 960 pixels come to 1080 by 1920 canvas
    // units.
    Display::SetSize(540, 960);
    EXPECT_EQ(manager->GetCanvasRefResolution(), CanvasScaler::DEFAULT_REFERENCE);
    EXPECT_EQ(manager->GetCanvasResolution(), Vec2(1080.0f, 1920.0f)) << "half-size screen, matched on width";
    // The display size is global, so it is put back for later tests. A failed EXPECT does not
    // leave the test, so this line still runs.
    Display::SetSize(Display::DEFAULT_WIDTH, Display::DEFAULT_HEIGHT);
}
