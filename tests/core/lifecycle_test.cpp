/*
 * Checks where the save falls among the notices sent when the application is paused, resumed or
 * quit. NoticeLog listens to the four signals and at each one looks on disk for the test bucket,
 * so the lines it collects show both the order of the notices and the moment the bucket first
 * appears.
 */
#include "core/application_notices.h"
#include "core/qorvin.h"
#include "tests/core/core_fixture.h"

using QVCore::ApplicationNotices;

namespace {

// Records the framework's notices and, at each, whether the test value had reached the disk once
// the writes started by then have finished.
struct NoticeLog {
    std::vector<std::string> lines;
    // Position 0 is the high priority token and 1 the low one, here and in quitTokens; the
    // destructor relies on that order.
    std::vector<Signal<bool>::Token> pauseTokens;
    std::vector<Signal<>::Token> quitTokens;
    const std::filesystem::path file;

    explicit NoticeLog(std::filesystem::path prefsFile) : file(std::move(prefsFile)) {
        pauseTokens.push_back(ApplicationNotices::HighPriorityPause().Connect([this](bool p) { Note("high pause", p); }));
        pauseTokens.push_back(ApplicationNotices::LowPriorityPause().Connect([this](bool p) { Note("low pause", p); }));
        quitTokens.push_back(ApplicationNotices::HighPriorityQuit().Connect([this] { Note("high quit", true); }));
        quitTokens.push_back(ApplicationNotices::LowPriorityQuit().Connect([this] { Note("low quit", true); }));
    }
    // The handlers capture this, so they must be disconnected before the log goes away.
    ~NoticeLog() {
        ApplicationNotices::HighPriorityPause().Disconnect(pauseTokens[0]);
        ApplicationNotices::LowPriorityPause().Disconnect(pauseTokens[1]);
        ApplicationNotices::HighPriorityQuit().Disconnect(quitTokens[0]);
        ApplicationNotices::LowPriorityQuit().Disconnect(quitTokens[1]);
    }
    void Note(const char* what, bool flag) {
        // Without this wait a save already started might not have reached the disk when it is
        // looked for.
        PrefsStore::Current()->WaitForWrites();
        // A separate store over the same folder sees only what is on disk, not what the current
        // store holds in memory.
        const PrefsStore onDisk(file.parent_path().string());
        lines.push_back(std::string(what) + (flag ? "" : " (back)") + (onDisk.HasKey(BucketTest::BUCKET_KEY) ? " saved" : ""));
    }
};

}  // namespace

using Lifecycle = CoreFixture;

TEST_F(Lifecycle, TheSaveSitsBetweenTheHighAndLowPriorityNotices) {
    NoticeLog log(dir / "prefs.json");
    QVCore::Qorvin::SetInt("upgrade_manager_upgrade", 1, "power");
    app->SetInBackground(true);
    app->SetInBackground(false);
    QVCore::Qorvin::SetInt("upgrade_manager_upgrade", 2, "power");
    app->Quit();
    // The first two lines place the save between the notices. The bucket stays on disk from then
    // on, so the later lines all end in "saved".
    const std::vector<std::string> expected = {
        "high pause", "low pause saved", "high pause (back) saved", "low pause (back) saved", "high quit saved",
        "low quit saved",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(PrefsStore(dir.string()).HasKey(BucketTest::BUCKET_KEY), true);
}

TEST_F(Lifecycle, AValueWrittenInAComponentsPauseHandlerIsSavedWithTheRest) {
    struct AwayStamp final : Component {
        void OnApplicationPause(bool paused) override {
            if (paused) QVCore::Qorvin::SetInt("upgrade_manager_upgrade", 77, "away");
        }
    };
    scene->CreateGameObject("stamp")->AddComponent<AwayStamp>();
    app->SetInBackground(true);
    // Restart does not save, so 77 can only come from the save made on going to the background,
    // after the component's handler ran.
    Restart();
    EXPECT_EQ(QVCore::Qorvin::GetInt("upgrade_manager_upgrade", 0, "away"), 77);
}
