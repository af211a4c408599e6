/*
 * Runs the whole UI system without a window: pointer events go into the input queue, an
 * application tick handles them, and the tests look at clicks, captions, the submitted overlay and
 * the state reported to automation. Most tests show the shared test screen; two build their own
 * canvas to control stacking and movement. Positions come from the last layout, so a frame has to
 * run after a screen is created and before anything on it is pressed. Input, overlay and the
 * pressed signal are shared by the process, which is why tests reset, clear or disconnect them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/drive/automation.h"
#include "engine/drive/builtin_commands.h"
#include "engine/input/input.h"
#include "engine/render/overlay.h"
#include "engine/scene/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_screen.h"

namespace {

// The scene is declared first because the application and the UI are built on it and must be
// destroyed before it. Input is reset at both ends, so no queued event or held pointer passes from
// one test to another.
struct UiSystemTest : testing::Test {
    Scene scene;
    Application app{scene};
    InputSystem input;
    UiSystem ui{scene};

    UiSystemTest() {
        Input::Instance().Reset();
        app.AddSystem(input);
        app.AddSystem(ui);
        UiTestScreen::Register();
    }
    ~UiSystemTest() override { Input::Instance().Reset(); }

    void Frame() { app.Tick(1.0f / 60.0f); }
    // Queues one event and runs the frame that handles it, so the effect can be checked as soon as
    // this returns.
    void Pointer(PointerPhase phase, Vec2 at) {
        Input::Instance().Queue({phase, at, 0});
        Frame();
    }
    void Tap(Vec2 at) {
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }
    // Finds only controls that can be seen. For others it records a failure and returns (-1, -1),
    // a point off the screen, so a tap that follows hits nothing.
    Vec2 CentreOf(const char* control) {
        const auto rect = Automation::FindControl(control);
        EXPECT_TRUE(rect.has_value()) << control;
        return rect ? Vec2(rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f) : Vec2(-1.0f);
    }
    void Press(const char* control) { Tap(CentreOf(control)); }
    GameObject* ShowTestScreen() {
        GameObject* screen = scene.Instantiate(UiTestScreen::PATH);
        // This frame lays the new screen out; without it the controls would have no rectangles to
        // press.
        Frame();
        return screen;
    }
    // The driver's own command, run the way the driver runs it: frames until its task answers.
    nlohmann::json Drive(const nlohmann::json& command) {
        const Automation::Command* handler = Automation::FindCommand(command["cmd"].get<std::string>());
        if (!handler) return {{"error", "no such command"}};
        // A command either answers at once or hands back a task. A task is stepped around each
        // tick until AfterFrame reports that the answer is filled in, and ten frames is the limit,
        // so a stuck task ends in an error and not in an endless loop.
        DriverReply reply = (*handler)(command);
        if (!reply.task) return reply.answer;
        nlohmann::json answer;
        for (int frame = 0; frame < 10; ++frame) {
            reply.task->BeforeFrame();
            Frame();
            if (reply.task->AfterFrame(answer)) return answer;
        }
        return {{"error", "the task never finished"}};
    }
    // The name must belong to an object with a Text component, as neither lookup is checked.
    std::string TextOf(const char* name) { return scene.Find(name)->GetComponent<Text>()->GetText(); }
};

}  // namespace

TEST_F(UiSystemTest, PressesOnTheTestScreenReachItsButtons) {
    ShowTestScreen();
    Press("AddButton");
    Press("AddButton");
    // Each press adds 250 coins and 0.2 of the bar: two give 500 and 0.4, and four more give
    // 1,500, written with a thousands separator.
    EXPECT_EQ(TextOf("CoinsText"), "500");
    EXPECT_FLOAT_EQ(scene.Find("Bar")->GetComponent<Image>()->FillAmount(), 0.4f);
    for (int i = 0; i < 4; ++i) Press("AddButton");
    EXPECT_EQ(TextOf("CoinsText"), "1,500");
    Press("ResetButton");
    EXPECT_EQ(TextOf("CoinsText"), "0");
    // The count was just reset to 0, so any effect of the disabled button would show in the
    // caption.
    Press("DisabledButton");
    EXPECT_EQ(TextOf("CoinsText"), "0");
    Press("QuietButton");
    EXPECT_EQ(TextOf("Title"), "QUIET 1");
}

TEST_F(UiSystemTest, EveryPressRaisesOneControlPressedNoticeWithTheControl) {
    ShowTestScreen();
    std::vector<std::string> pressed;
    std::vector<std::string> tags;
    // The signal outlives this test while the lambda refers to its local vectors, so the
    // connection has to be removed before they go out of scope.
    const auto token = Selectable::ControlPressed().Connect([&](Selectable& control) {
        pressed.push_back(control.GetGameObject().Name());
        tags.push_back(control.GetGameObject().Tag());
    });
    Pointer(PointerPhase::Down, CentreOf("AddButton"));
    EXPECT_EQ(pressed.size(), 1u) << "raised on the press down, for the click sound";
    ASSERT_NE(UiInput::SelectedObject(), nullptr);
    EXPECT_EQ(UiInput::SelectedObject()->Name(), "AddButton");
    Pointer(PointerPhase::Up, CentreOf("AddButton"));
    Press("QuietButton");
    Press("DisabledButton");
    Tap({2, 2});
    Selectable::ControlPressed().Disconnect(token);
    // The disabled button and the tap on empty screen raise no notice, and neither does letting go
    // of a button. The order is that of the presses, so the second tag belongs to the quiet
    // button.
    EXPECT_EQ(pressed, (std::vector<std::string>{"AddButton", "QuietButton"}));
    EXPECT_EQ(tags[1], Selectable::DONT_TRIGGER_AUTO_SOUND_TAG) << "listeners can tell a quiet control";
}

TEST_F(UiSystemTest, TheUiReportsWhetherItTookThePointer) {
    ShowTestScreen();
    Pointer(PointerPhase::Down, CentreOf("AddButton"));
    EXPECT_TRUE(UiInput::PointerTakenByUi()) << "a press on a button draws no stroke";
    // The two questions differ: taken follows where the press began, while over follows where the
    // pointer is now. Dragging off the panel changes the second but not the first.
    Pointer(PointerPhase::Move, {2, 2});
    EXPECT_TRUE(UiInput::PointerTakenByUi()) << "the press stays the UI's while held";
    EXPECT_FALSE(UiInput::PointerOverUi());
    Pointer(PointerPhase::Up, {2, 2});
    EXPECT_TRUE(UiInput::PointerTakenByUi()) << "and on the frame it ends";
    EXPECT_EQ(TextOf("CoinsText"), "0") << "released off the button: no click";
    // A frame without any event has to pass before the pointer counts as free again, so code that
    // runs on the release frame still sees it as taken.
    Frame();
    EXPECT_FALSE(UiInput::PointerTakenByUi());

    Pointer(PointerPhase::Down, {2, 2});
    EXPECT_FALSE(UiInput::PointerTakenByUi()) << "outside the panel the scene gets the press";
    // A click needs both the press and the release on the same button; the case above had only the
    // first and this one has only the second.
    Pointer(PointerPhase::Up, CentreOf("AddButton"));
    EXPECT_EQ(TextOf("CoinsText"), "0") << "a press that began elsewhere is no click";

    const UiRect panel = scene.Find("Panel")->GetComponent<RectTransform>()->ScreenRect();
    // Four pixels in from the panel's low corner, where the panel itself is hit and not one of its
    // buttons.
    Pointer(PointerPhase::Down, panel.Min() + Vec2(4.0f));
    EXPECT_TRUE(UiInput::PointerTakenByUi()) << "the panel behind the buttons takes the press too";
    Pointer(PointerPhase::Up, panel.Min() + Vec2(4.0f));
}

TEST_F(UiSystemTest, OnlyTheTopMostRaycastTargetGetsThePress) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Button* button = UiFactory::CreateButton(scene, "Target", &canvas->GetTransform(), "GO", Vec4(1.0f));
    button->GetComponent<RectTransform>()->Pin({0.5f, 0.5f}, {400, 200});
    int clicks = 0;
    button->OnClick().Connect([&] { ++clicks; });
    // Created after the button under the same parent, so it is the later sibling and is drawn on
    // top.
    Image* cover = UiFactory::CreateImage(scene, "Cover", &canvas->GetTransform(), SpriteId::White, Vec4(1.0f));
    cover->GetComponent<RectTransform>()->Stretch();
    CanvasGroup* group = cover->GetGameObject().AddComponent<CanvasGroup>();
    Frame();
    // The button does not move in any of the cases, so its centre is looked up once, after the
    // first layout.
    const Vec2 centre = CentreOf("Target");

    struct Case { const char* what; std::function<void()> arrange; int clicks; };
    // Each row changes one thing from the state the loop restores. What counts is being a raycast
    // target, not being seen, so a transparent cover blocks and one that is no target does not.
    // The last row has to stay last: its extra canvas is not removed and would block the rows
    // after it.
    const Case cases[] = {
        {"an opaque cover on top blocks", [] {}, 0},
        {"a fully transparent cover still blocks", [&] { cover->SetAlpha(0.0f); }, 0},
        {"a cover that is no raycast target lets it through", [&] { cover->SetRaycastTarget(false); }, 1},
        {"a switched-off cover lets it through", [&] { cover->GetGameObject().SetActive(false); }, 1},
        {"a group that blocks no raycasts lets it through", [&] { group->SetBlocksRaycasts(false); }, 1},
        {"the cover drawn first, under the button", [&] { cover->GetTransform().SetAsFirstSibling(); }, 1},
        {"a canvas sorted above blocks",
         [&] {
             // Takes the cover out of play, so that a blocked click can only be due to the canvas
             // with the higher order.
             cover->SetRaycastTarget(false);
             Canvas* top = UiFactory::CreateCanvas(scene, "Top", nullptr, 5);
             UiFactory::CreateImage(scene, "Blocker", &top->GetTransform(), SpriteId::White, Vec4(0.0f))
                 ->GetComponent<RectTransform>()->Stretch();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        // The changes made by a row stay in the scene, so everything the rows touch is set back
        // first, including the cover's place as last sibling.
        cover->SetAlpha(1.0f);
        cover->SetRaycastTarget(true);
        cover->GetGameObject().SetActive(true);
        cover->GetTransform().SetAsLastSibling();
        group->SetBlocksRaycasts(true);
        // No frame runs between the change and the tap, so it has to take effect in the same tick
        // that handles the press.
        c.arrange();
        Tap(centre);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiSystemTest, StateListsControlsAndPressFindsOnlyVisibleOnes) {
    GameObject* screen = ShowTestScreen();
    nlohmann::json state;
    Automation::FillState(state);
    ASSERT_TRUE(state["controls"].is_array());
    std::map<std::string, nlohmann::json> byName;
    // Keyed by name, so the count below also shows that no two controls share one. Hidden controls
    // are part of the list, marked as not visible, while FindControl passes over them.
    for (const auto& control : state["controls"]) byName[control["name"]] = control;
    ASSERT_EQ(byName.size(), 5u);
    EXPECT_EQ(byName["AddButton"]["visible"], true);
    EXPECT_EQ(byName["AddButton"]["interactable"], true);
    EXPECT_EQ(byName["DisabledButton"]["interactable"], false);
    EXPECT_EQ(byName["HiddenButton"]["visible"], false);
    EXPECT_FALSE(Automation::FindControl("HiddenButton").has_value());

    const auto add = Automation::FindControl("AddButton");
    ASSERT_TRUE(add);
    EXPECT_FLOAT_EQ(byName["AddButton"]["rect"]["x"].get<float>(), add->x);
    EXPECT_FLOAT_EQ(byName["AddButton"]["rect"]["h"].get<float>(), add->h);
    // The screen is 720 wide against a reference of 1080, a scale of 2/3: 140 units become about
    // 93.3 pixels, and the spacing of 24 below becomes 16.
    EXPECT_NEAR(add->h, 140.0f * 720.0f / 1080.0f, 1e-3f) << "pixels of the 720-wide screen";
    const auto reset = Automation::FindControl("ResetButton");
    ASSERT_TRUE(reset);
    // With y pointing up, the add button's low edge minus the reset button's top is the gap
    // between them.
    EXPECT_NEAR(add->y - (reset->y + reset->h), 24.0f * 720.0f / 1080.0f, 1e-3f) << "list spacing, on screen";

    // No frame runs after the fade, so the lookup must notice the group's alpha by itself.
    screen->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_FALSE(Automation::FindControl("AddButton").has_value()) << "a faded-out screen cannot be pressed";
    scene.Destroy(screen);
    // The destroyed screen is expected to be gone after this frame. The state then starts as a new
    // object, so an empty list cannot be confused with the entries filled in before.
    Frame();
    state = nlohmann::json::object();
    Automation::FillState(state);
    EXPECT_TRUE(state["controls"].empty());
}

// Pressable is where the player's finger can be: on the screen, and on nothing that is sliding. A
// button on a panel is placed each case, the panel moved (or not) over the frames before the press.
TEST_F(UiSystemTest, OnlyAControlOnTheScreenAndStillIsVisibleAndTakesPresses) {
    Canvas* canvas = UiFactory::CreateCanvas(scene, "Screen");
    RectTransform* panel = UiFactory::CreateRect(scene, "Panel", &canvas->GetTransform());
    panel->Stretch();
    Button* button = UiFactory::CreateButton(scene, "Go", &panel->GetTransform(), "GO", Vec4(1.0f));
    int clicks = 0;
    button->OnClick().Connect([&] { ++clicks; });
    struct Case { const char* what; Vec2 at; float slidePerFrame; bool pressable; };
    // Offsets are canvas units from the centre, with edges at 540 to the sides and 960 up and
    // down. At -950 the 140 high button spans -1020 to -880, so 80 units still show. At -1400 its
    // top is at -1330, below the edge, and at 1000 its left side is at 850, past the right edge.
    const Case cases[] = {
        {"in the middle of the screen", {0.0f, 0.0f}, 0.0f, true},
        {"half over the bottom edge", {0.0f, -950.0f}, 0.0f, true},
        {"wholly below the screen", {0.0f, -1400.0f}, 0.0f, false},
        {"wholly right of the screen", {1000.0f, 0.0f}, 0.0f, false},
        {"on a panel sliding in", {0.0f, 0.0f}, 40.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->GetComponent<RectTransform>()->Pin(Vec2(0.5f), Vec2(300.0f, 140.0f), c.at);
        // Four frames let a resting panel settle, while the sliding one goes through 0, 40, 80 and
        // 120 and is still moving when the state is read.
        for (int frame = 0; frame < 4; ++frame) {
            panel->SetAnchoredPosition(Vec2(0.0f, c.slidePerFrame * static_cast<float>(frame)));
            Frame();
        }
        nlohmann::json state;
        Automation::FillState(state);
        ASSERT_EQ(state["controls"].size(), 1u);
        EXPECT_EQ(state["controls"][0]["visible"], c.pressable);
        EXPECT_EQ(Automation::FindControl("Go").has_value(), c.pressable);
        // Tapped where it is drawn, clipped to the screen where the screen can take a tap at all.
        const UiRect drawn = button->GetComponent<RectTransform>()->ScreenRect();
        clicks = 0;
        Input::Instance().Queue({PointerPhase::Down, drawn.Center(), 0});
        // The panel takes one more step, to 160, in the very frame that handles the press, so a
        // sliding button is still in motion when it is hit.
        panel->SetAnchoredPosition(Vec2(0.0f, c.slidePerFrame * 4.0f));
        Frame();
        Input::Instance().Queue({PointerPhase::Up, drawn.Center(), 0});
        Frame();
        EXPECT_EQ(clicks, c.pressable ? 1 : 0);
        if (c.pressable) {
            const auto found = Automation::FindControl("Go");
            ASSERT_TRUE(found);
            // The button pinned at -950 reaches 60 units below the screen, yet the rectangle that
            // was found does not: it is clipped to the visible part, and its middle is a point
            // that can be pressed.
            EXPECT_GE(found->y, 0.0f) << "pressed at the middle of what shows";
        }
        // The first frame brings the panel back and the second sees it at rest, so the next case
        // does not start with a moving control.
        panel->SetAnchoredPosition(Vec2(0.0f));
        Frame();
        Frame();
    }
}

TEST_F(UiSystemTest, EachFrameSubmitsTheScreenAsOneAtlasBatchInsideTheScreen) {
    ShowTestScreen();
    const OverlayDrawData& data = Overlay::Current();
    // Panels, captions and buttons all use the one atlas image, so nothing splits the draw into
    // more batches, and the single batch has to cover every index.
    ASSERT_EQ(data.batches.size(), 1u);
    EXPECT_EQ(data.batches[0].image->id, UiAtlas::IMAGE_ID);
    EXPECT_EQ(data.batches[0].indexCount, data.indices.size());
    ASSERT_GT(data.vertices.size(), 100u) << "panel, captions and buttons";
    for (const OverlayVertex& v : data.vertices) {
        EXPECT_GE(v.position.x, 0.0f);
        EXPECT_LE(v.position.x, 720.0f);
        EXPECT_GE(v.position.y, 0.0f);
        EXPECT_LE(v.position.y, 1280.0f);
    }
    // An index beyond the vertices would make the renderer read outside the buffer.
    for (uint32_t index : data.indices) EXPECT_LT(index, data.vertices.size());
    // Kept as a number, since the press submits a new overlay and the one before it can no longer
    // be asked.
    const size_t before = data.vertices.size();
    Press("AddButton");
    EXPECT_GT(Overlay::Current().vertices.size(), before) << "the bar and the radial fill now show";
}

TEST_F(UiSystemTest, UndrawnTheUiSubmitsNothingButStillLaysOutAndTakesThePointer) {
    // Clears what an earlier test may have submitted; otherwise the check for an empty overlay
    // could see old vertices. Drawing is switched off before the first frame for the same reason.
    Overlay::Submit({});
    ui.SetDrawn(false);
    ShowTestScreen();
    EXPECT_TRUE(Overlay::Current().vertices.empty()) << "nothing is built for a renderer that draws nothing";
    const auto add = Automation::FindControl("AddButton");
    ASSERT_TRUE(add);
    EXPECT_NEAR(add->h, 140.0f * 720.0f / 1080.0f, 1e-3f) << "laid out as when drawn";
    Press("AddButton");
    EXPECT_EQ(TextOf("CoinsText"), "250") << "pressed as when drawn";
}

TEST_F(UiSystemTest, TheDriversPressCommandPressesControlsByName) {
    // Drive looks commands up by name, so they have to be registered first; without this each call
    // would answer with an error.
    RegisterBuiltInCommands(app);
    ShowTestScreen();
    EXPECT_FALSE(Drive({{"cmd", "press"}, {"control", "AddButton"}}).contains("error"));
    EXPECT_EQ(TextOf("CoinsText"), "250");
    // A control that cannot be seen is refused with an error naming it. For the disabled one below
    // the press goes through and reports no error, and the unchanged 250 shows that it did
    // nothing.
    const nlohmann::json hidden = Drive({{"cmd", "press"}, {"control", "HiddenButton"}});
    EXPECT_EQ(hidden["error"], "press: no visible control named \"HiddenButton\"");
    EXPECT_FALSE(Drive({{"cmd", "press"}, {"control", "DisabledButton"}}).contains("error"))
        << "a disabled control is visible and can be pressed, to no effect";
    EXPECT_EQ(TextOf("CoinsText"), "250");
}
