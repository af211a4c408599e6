// Touch areas pressed through the real UI routing: what the listeners hear and in which order,
// the shared pressed flag, and the one UP that a transition-aware area gives for a release its
// own area never saw. Also the core framework's pointer queries behind QVInput.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/input_controller.h"
#include "core/lanthorn.h"
#include "tests/toolkit/gameplay/touch_screen_fixture.h"
#include "toolkit/gameplay/qv_input.h"

using QVGameplay::TouchArea;

namespace {

// The bottom third of the 720x1280 screen, and points inside and outside it.
const Vec2 AREA_MIN(0.0f, 0.0f);
const Vec2 AREA_MAX(1.0f, 0.35f);
const Vec2 INSIDE(360.0f, 200.0f);
const Vec2 ALSO_INSIDE(100.0f, 300.0f);
const Vec2 OUTSIDE(360.0f, 1000.0f);

struct TouchAreaTest : TouchScreen {
    std::vector<std::string> heard;
    std::vector<Signal<TouchArea::PressType>::Token> tokens;

    ~TouchAreaTest() override {
        for (auto token : tokens) TouchArea::Input().Disconnect(token);
    }
    void Listen(const std::string& who) {
        tokens.push_back(TouchArea::Input().Connect([this, who](TouchArea::PressType press) {
            heard.push_back(who + (press == TouchArea::PressType::DOWN ? " down" : " up"));
        }));
    }
};

using Heard = std::vector<std::string>;

}  // namespace

TEST_F(TouchAreaTest, ReportsPressesThatBeginOnTheArea) {
    struct Case { const char* what; Vec2 down; Vec2 up; Heard expected; };
    const Case cases[] = {
        {"press and release inside", INSIDE, ALSO_INSIDE, {"pencil down", "pencil up"}},
        {"released elsewhere on the screen still ends the press", INSIDE, OUTSIDE, {"pencil down", "pencil up"}},
        {"a press that begins outside is not the area's", OUTSIDE, INSIDE, {}},
    };
    MakeArea("DrawingArea", AREA_MIN, AREA_MAX);
    Listen("pencil");
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        Pointer(PointerPhase::Down, c.down);
        EXPECT_EQ(TouchArea::Pressed(), !c.expected.empty());
        Pointer(PointerPhase::Up, c.up);
        EXPECT_FALSE(TouchArea::Pressed());
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(TouchAreaTest, EveryListenerHearsEveryAreaInRegistrationOrder) {
    MakeArea("DrawingArea", AREA_MIN, AREA_MAX);
    MakeArea("TopArea", Vec2(0.0f, 0.8f), Vec2(1.0f, 1.0f));
    Frame();

    Pointer(PointerPhase::Down, INSIDE);
    EXPECT_TRUE(TouchArea::Pressed()) << "with nobody listening the press is still recorded";
    Pointer(PointerPhase::Up, INSIDE);

    Listen("pencil");
    Listen("screen");
    Pointer(PointerPhase::Down, Vec2(360.0f, 1200.0f));   // on the other area
    Pointer(PointerPhase::Up, Vec2(360.0f, 1200.0f));
    EXPECT_EQ(heard, (Heard{"pencil down", "screen down", "pencil up", "screen up"}));

    TouchArea::Input().Disconnect(tokens.front());
    heard.clear();
    Pointer(PointerPhase::Down, INSIDE);
    EXPECT_EQ(heard, (Heard{"screen down"})) << "a listener that left hears nothing more";
    Pointer(PointerPhase::Up, INSIDE);
}

TEST_F(TouchAreaTest, TransitionAwareAreaEndsAPressWhoseReleaseWasLostOnce) {
    TouchArea* drawing = MakeArea("DrawingArea", AREA_MIN, AREA_MAX);
    // The transition's area covers nothing that takes the pointer; it only watches for releases.
    GameObject& watcher = UiFactory::CreateRect(scene, "TransitionArea", &canvas->GetTransform())->GetGameObject();
    TouchArea* transition = watcher.AddComponent<TouchArea>(true);
    Listen("pencil");
    Frame();

    // A normal release reaches the drawing area; the watcher adds nothing and stays armed.
    Pointer(PointerPhase::Down, INSIDE);
    Pointer(PointerPhase::Up, INSIDE);
    EXPECT_EQ(heard, (Heard{"pencil down", "pencil up"}));
    EXPECT_TRUE(transition->WorkInScreenTransition());

    // A screen transition switches the drawing area off while the finger is down: its release is
    // lost, and the watcher ends the press instead, at a release anywhere on the screen.
    heard.clear();
    Pointer(PointerPhase::Down, INSIDE);
    drawing->GetGameObject().SetActive(false);
    Pointer(PointerPhase::Move, OUTSIDE);
    EXPECT_EQ(heard, (Heard{"pencil down"}));
    Pointer(PointerPhase::Up, OUTSIDE);
    EXPECT_EQ(heard, (Heard{"pencil down", "pencil up"}));
    EXPECT_FALSE(TouchArea::Pressed());
    EXPECT_FALSE(transition->WorkInScreenTransition());

    // Only the first time: the next lost release stays lost.
    drawing->GetGameObject().SetActive(true);
    Frame();
    heard.clear();
    Pointer(PointerPhase::Down, INSIDE);
    drawing->GetGameObject().SetActive(false);
    Pointer(PointerPhase::Up, OUTSIDE);
    EXPECT_EQ(heard, (Heard{"pencil down"}));
    EXPECT_TRUE(TouchArea::Pressed());
}

TEST(QVInput, AnswersFromTheCoreFrameworksFingerRecord) {
    Input& input = Input::Instance();
    input.Reset();
    auto state = [] {
        using QVGameplay::QVInput;
        return std::string(QVInput::GetMouseButtonDown(0) ? "down " : "") + (QVInput::GetMouseButton(0) ? "held " : "") +
               (QVInput::GetMouseButtonUp(0) ? "up" : "") + (QVInput::GetMouseButton(1) ? " finger 1" : "");
    };

    QVCore::Lanthorn::Instance().Reset();
    input.Queue({PointerPhase::Down, Vec2(10.0f), 0});
    input.ApplyQueued();
    EXPECT_EQ(state(), "") << "before the core services start every answer is false";

    QVCore::QVInputController controller;
    QVCore::Lanthorn::Instance().InitialiseCoreLanthorn(nullptr, nullptr, &controller);
    EXPECT_EQ(state(), "down held ");
    input.ApplyQueued();
    EXPECT_EQ(state(), "held ");
    input.Queue({PointerPhase::Up, Vec2(10.0f), 0});
    input.ApplyQueued();
    EXPECT_EQ(state(), "up");

    QVCore::Lanthorn::Instance().Reset();
    input.Reset();
}
