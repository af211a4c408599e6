// Every pop-up closes with the negative sound, once, whatever closed it: its own close control, the
// back key, a double tap; with or without an outro.
#include <gtest/gtest.h>

#include "core/ui/pop_up_base.h"
#include "core/ui/pop_up_info.h"
#include "core/ui/ui_notices.h"
#include "tests/toolkit/audio/feedback_fixture.h"

namespace {

// Adds nothing to PopUpBase, so the case that uses it sees only the base class's own closing.
class BarePopUp final : public QVCore::PopUpBase {};

GameObject* BuildBarePopUp(Scene& scene, Transform* parent) {
    GameObject* object = scene.CreateGameObject("BarePopUp", parent);
    object->AddComponent<BarePopUp>();
    return object;
}

// Counts by clip name, so another sound played in the same stretch does not change the result.
size_t NegativePlays(FeedbackWorld& world) {
    size_t count = 0;
    for (const auto& play : world.Recorder().Plays()) count += play.clip == "negative" ? 1 : 0;
    return count;
}

}  // namespace

TEST(PopUpCloseSound, EveryWayOfClosingPlaysTheNegativeSoundOnce) {
    using QVCore::PopUpBase;
    // The number in closes is how many times Close() is called in a row, with no tick between the
    // calls. With 0 the back key is the only thing that closes the pop-up; with 1 and the key, the
    // key arrives while the first close is still under way.
    struct Case { const char* what; bool withOutro; int closes; bool backKey; };
    const Case cases[] = {
        {"the information pop-up's close, with its outro", true, 1, false},
        {"a pop-up without an outro closes at once", false, 1, false},
        {"the back key", true, 0, true},
        {"a double tap on close", true, 2, false},
        {"close, then the back key during the outro", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedbackWorld world;
        PopUpBase* popup = nullptr;
        if (c.withOutro) {
            QVCore::Lanthorn::Instance().Core()->ShowPopUpInfo(nullptr, "");
            popup = world.GetScene().FindObjectOfType<QVCore::PopUpInfo>();
        } else {
            popup = PopUpBase::ShowPopup<BarePopUp>(BuildBarePopUp);
        }
        ASSERT_NE(popup, nullptr);
        world.Tick(0.5f);
        // Drops whatever was played while the pop-up opened, so the count covers the closing
        // alone.
        world.Recorder().ClearPlays();
        for (int i = 0; i < c.closes; ++i) popup->Close();
        if (c.backKey) QVCore::UiNotices::SystemBackKey().Send();
        // Gives an outro time to finish before the checks.
        world.Tick(1.0f);
        EXPECT_EQ(PopUpBase::NumPopupsActive(), 0) << "it closed";
        EXPECT_EQ(NegativePlays(world), 1u);
    }
}
