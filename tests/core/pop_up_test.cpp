/*
 * Opens, closes and sends the back key to pop-ups inside a ticking app, and checks the open list,
 * the moment of the close callback and what screens and pointer queries see meanwhile. ShowTest
 * gives a pop-up without animations, whose callback runs inside Close; ShowInfo gives one that
 * plays an intro and an outro. Queued input takes effect through a ticked frame, so the cases
 * queue, tick with Frames or Settle, and then check.
 */
#include <nlohmann/json.hpp>

#include "core/qorvin.h"
#include "core/ui/ui_notices.h"
#include "engine/drive/automation.h"
#include "tests/core/popup_fixture.h"

using QVCore::PopUpBase;
using QVCore::PopUpInfo;
using Names = std::vector<std::string>;

namespace {

struct PopUps : PopUpFixture {
    Names Open() const { return PopUpBase::ActivePopupNames(); }
    void PressBack() {
        Input::Instance().QueueBackKey();
        Frames(1);
    }
};

}  // namespace

TEST_F(PopUps, CloseWithoutAnOutroRunsTheCallbackInTheSameCall) {
    int closed = 0;
    TestPopUp* popup = ShowTest([&] { ++closed; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    // Close does not free the object at once. The Ref turns null when the next frame destroys it,
    // whereas the raw pointer must not be used after that.
    Ref<TestPopUp> ref(popup);
    popup->Close();
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_FALSE(PopUpBase::IsTherePopupActive());
}

TEST_F(PopUps, CloseWithAnOutroWaitsForItAndClosesOnce) {
    int closed = 0;
    PopUpInfo* popup = ShowInfo([&] { ++closed; });
    ASSERT_NE(popup, nullptr);
    Settle();   // the intro plays out
    popup->Close();
    popup->Close();   // a double tap must not restart the outro or call back twice
    // Two frames are about 0.03 s, well inside the outro; the 40 frames of Settle are about 0.67 s
    // and outlast it.
    Frames(2);
    EXPECT_EQ(closed, 0) << "the callback waits for the outro";
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(scene->FindObjectOfType<PopUpInfo>(), nullptr);
}

TEST_F(PopUps, ShowPopUpInfoShowsTheCallersTextOrTheAuthoredOne) {
    PopUpInfo* authored = ShowInfo(nullptr, "");
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->BodyText(), PopUpInfo::DEFAULT_BODY);
    // The first pop-up has to be gone before the next is shown, or FindObjectOfType could return
    // it instead of the new one.
    authored->Close();
    Settle();
    QVCore::Qorvin::ShowPopUpInfo(nullptr, "Try again later.");
    PopUpInfo* given = scene->FindObjectOfType<PopUpInfo>();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->BodyText(), "Try again later.");
}

TEST_F(PopUps, AnUnknownTemplatePathCreatesNothing) {
    LogCapture log;
    EXPECT_EQ(PopUpBase::ShowPopup<TestPopUp>("Prefabs/Popups/NoSuchPopUp"), nullptr);
    EXPECT_TRUE(log.ContainsError("Prefabs/Popups/NoSuchPopUp"));
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUps, BackKeyClosesOnlyTheTopPopUp) {
    struct Case {
        const char* what;
        int popups;
        bool topAllowsBack;
        // Names from bottom to top; the size also serves as the expected count of open pop-ups.
        Names afterBack;
    };
    const Case cases[] = {
        {"one pop-up closes", 1, true, {}},
        {"of two, only the top closes", 2, true, {"TestPopUp"}},
        {"a top that refuses keeps both", 2, false, {"TestPopUp", "TestPopUp"}},
        {"a single one that refuses stays", 1, false, {"TestPopUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TestPopUp*> shown;
        for (int i = 0; i < c.popups; ++i) shown.push_back(ShowTest());
        // Only the top pop-up gets the row's answer and those below still allow back. When the top
        // refuses and both stay open, the key was therefore not handed down.
        shown.back()->allowBack = c.topAllowsBack;
        PressBack();
        Settle();
        EXPECT_EQ(Open(), c.afterBack);
        EXPECT_EQ(PopUpBase::NumPopupsActive(), static_cast<int>(c.afterBack.size()));
        // A refusal holds for the back key only, so Close still removes what the row left open.
        // The rows share one fixture, and a leftover would spoil the next row's names.
        for (TestPopUp* popup : scene->FindObjectsOfType<TestPopUp>()) popup->Close();
        Settle();
        ASSERT_EQ(PopUpBase::NumPopupsActive(), 0);
    }
}

TEST_F(PopUps, BackKeyDuringAnOutroDoesNotReachThePopUpBeneath) {
    // This lower pop-up accepts the back key, so a second press that got through would close it
    // and leave the list empty.
    ShowTest();
    int infoClosed = 0;
    ShowInfo([&] { ++infoClosed; });
    Settle();
    PressBack();
    PressBack();   // the info pop-up is still on top, playing its outro
    Settle();
    EXPECT_EQ(infoClosed, 1);
    EXPECT_EQ(Open(), Names{"TestPopUp"});
}

TEST_F(PopUps, ScreensSeeTheBackKeyFrameStillCountingThePopUp) {
    // A screen stack reading the back key in the same frame must see a pop-up still open, even
    // when the pop-up has just closed without an outro.
    ShowTest();
    bool seenDuringBack = false;
    // The handler writes to a local variable and must be disconnected before the test returns. As
    // the flag starts false, a notice that is never sent fails the test too.
    auto token = QVCore::UiNotices::SystemBackKey().Connect([&] { seenDuringBack = PopUpBase::IsTherePopupActive(); });
    PressBack();
    QVCore::UiNotices::SystemBackKey().Disconnect(token);
    EXPECT_TRUE(seenDuringBack);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUps, StateListsOpenPopUpsBottomToTop) {
    nlohmann::json state;
    Automation::FillState(state);
    EXPECT_EQ(state["popups"], nlohmann::json::array());
    ShowTest();
    ShowInfo();
    state = {};
    Automation::FillState(state);
    // A braced list of two plain strings builds a JSON array, not an object, so the order counts
    // in the comparison.
    EXPECT_EQ(state["popups"], (nlohmann::json{"TestPopUp", "PopUpInfo"}));
}

TEST_F(PopUps, InputBlockingPopUpsSilenceThePointerQueries) {
    struct Case {
        const char* what;
        bool info;   // the information pop-up blocks; the test pop-up's kind is not listed
        bool blocked;
    };
    const Case cases[] = {{"information pop-up open", true, true}, {"unlisted kind open", false, false}};
    const QVCore::Lanthorn::CoreAccess& core = *QVCore::Lanthorn::Instance().Core();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopUpBase* popup = c.info ? static_cast<PopUpBase*>(ShowInfo()) : ShowTest();
        Input::Instance().Queue({PointerPhase::Down, Vec2(5.0f), 0});
        Frames(1);
        EXPECT_EQ(core.GetMouseButtonDown(0), !c.blocked);
        EXPECT_EQ(core.GetMouseButton(0), !c.blocked);
        // The release is ticked while the pop-up is still open, so the gate is checked for down,
        // held and up alike, and no held button carries over into the press made after Close.
        Input::Instance().Queue({PointerPhase::Up, Vec2(5.0f), 0});
        Frames(1);
        EXPECT_EQ(core.GetMouseButtonUp(0), !c.blocked);
        popup->Close();
        Settle();
        Input::Instance().Queue({PointerPhase::Down, Vec2(5.0f), 0});
        Frames(1);
        EXPECT_TRUE(core.GetMouseButtonDown(0)) << "the gate opens once the pop-up is gone";
        Input::Instance().Queue({PointerPhase::Up, Vec2(5.0f), 0});
        Frames(1);
    }
}
