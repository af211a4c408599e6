/*
 * Plants damaged entries in the preferences, restarts the core over the same folder and checks
 * what is left. Restart loads the buckets without saving first, so values still in memory cannot
 * overwrite the planted entry. The tests then read the log, the values through Qorvin, and the
 * copy kept under the bucket's name with ".corrupt" added.
 */
#include "core/qorvin.h"
#include "core/save/base64.h"
#include "engine/base/log.h"
#include "tests/core/core_fixture.h"

using QVCore::Qorvin;

using CorruptBucket = CoreFixture;

TEST_F(CorruptBucket, IsKeptAsideAndTheBucketStartsEmpty) {
    Qorvin::SetInt("upgrade_manager_upgrade", 4, "power");
    // This value lives in a different bucket from the damaged one. It is false and later read with
    // a default of true, so a lost value would show.
    QVCore::CoreServices::SaveStore()->SetBoolInternal("haptic_enabled", "", false);
    Qorvin::Save();

    // The envelope and its Base64 are well formed; only the bytes inside are not gzip.
    const std::string damaged = R"({"version":"0.1.0","compressed":true,"data":")" + Base64::Encode("junk") + "\"}";
    prefs->SetString(BucketTest::BUCKET_KEY, damaged);
    // Restart opens a new PrefsStore on the folder, so the entry has to be on disk by then.
    ASSERT_TRUE(prefs->Flush());

    LogCapture log;
    Restart();
    EXPECT_TRUE(log.ContainsError("bucket \"BUCKET_TEST\" is corrupt"));
    EXPECT_EQ(Qorvin::GetInt("upgrade_manager_upgrade", -1, "power"), -1) << "the bucket starts empty";
    EXPECT_FALSE(Qorvin::GetBool("haptic_enabled", true)) << "the other buckets load as usual";
    EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), damaged);

    // A second round: this save writes the bucket's own entry again and must leave the copy alone.
    Qorvin::SetInt("upgrade_manager_upgrade", 1, "power");
    Qorvin::Save();
    Restart();
    EXPECT_EQ(Qorvin::GetInt("upgrade_manager_upgrade", -1, "power"), 1) << "the bucket works again";
    EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), damaged) << "the damaged text is still there to look at";
}

TEST_F(CorruptBucket, EveryKindOfDamageIsSurvived) {
    // In turn: broken JSON, bare text that is no JSON at all, and a good envelope whose data is
    // not Base64.
    const std::string kinds[] = {"{not json", Base64::Encode("x"), R"({"compressed":true,"data":"!!!!"})"};
    for (const std::string& text : kinds) {
        SCOPED_TRACE(text);
        prefs->SetString(BucketTest::BUCKET_KEY, text);
        // Removes the copy from the previous round, so the one checked below was made in this
        // round.
        prefs->DeleteKey("BUCKET_TEST.corrupt");
        ASSERT_TRUE(prefs->Flush());
        LogCapture log;
        Restart();
        EXPECT_TRUE(log.ContainsError("BUCKET_TEST"));
        EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), text);
    }
}

// The damage the game meets in a bucket: the values that read are kept, the entry is kept aside
// as it was, the log names what was left out, and the next save writes the bucket without it.
TEST_F(CorruptBucket, ADamagedValueIsLeftOutAndTheRestLoads) {
    struct Case { const char* what; std::string text; const char* logged; };
    // The key and its suffix are stored joined, so "upgrade_manager_upgrade" with "power" is
    // "upgrade_manager_upgradepower" in the text.
    const Case cases[] = {
        {"coins as a number past 32 bits", R"({"simple_bank_money":9007199254740993,"upgrade_manager_upgradepower":4})",
         "\"simple_bank_money\""},
        {"coins as null", R"({"simple_bank_money":null,"upgrade_manager_upgradepower":4})", "\"simple_bank_money\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the bucket saved by the previous case as well as its copy.
        prefs->DeleteAll();
        prefs->SetString(BucketTest::BUCKET_KEY, c.text);
        ASSERT_TRUE(prefs->Flush());
        LogCapture log;
        Restart();
        EXPECT_TRUE(log.ContainsError(c.logged)) << "the left-out value is named";
        EXPECT_EQ(Qorvin::GetInt("upgrade_manager_upgrade", -1, "power"), 4) << "the rest of the bucket loads";
        EXPECT_EQ(Qorvin::GetLong("simple_bank_money", -1), -1);
        EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), c.text);
        Qorvin::Save();
        ASSERT_TRUE(prefs->Flush());
        // This time the bucket is loaded from what Save wrote, not from the planted text.
        Restart();
        EXPECT_EQ(Qorvin::GetInt("upgrade_manager_upgrade", -1, "power"), 4);
        EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), c.text) << "the damaged text is still there to look at";
    }
}

TEST_F(CorruptBucket, AnEntryThatIsNotTextIsKeptAside) {
    // A number in place of text. It is kept aside as a number too, which is why the copy is read
    // with GetInt.
    prefs->SetInt(BucketTest::BUCKET_KEY, 5);
    ASSERT_TRUE(prefs->Flush());
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.ContainsError("bucket \"BUCKET_TEST\" is not text"));
    EXPECT_EQ(prefs->GetInt("BUCKET_TEST.corrupt"), 5);
    Qorvin::SetInt("upgrade_manager_upgrade", 1, "power");
    Qorvin::Save();
    ASSERT_TRUE(prefs->Flush());
    Restart();
    EXPECT_EQ(Qorvin::GetInt("upgrade_manager_upgrade", -1, "power"), 1);
    EXPECT_EQ(prefs->GetInt("BUCKET_TEST.corrupt"), 5) << "not overwritten by the save";
}
