#include "core/qorvin.h"
#include "core/save/base64.h"
#include "engine/base/log.h"
#include "tests/core/core_fixture.h"

using QVCore::Qorvin;

using CorruptBucket = CoreFixture;

TEST_F(CorruptBucket, IsKeptAsideAndTheBucketStartsEmpty) {
    Qorvin::SetInt("upgrade_manager_upgrade", 4, "power");
    QVCore::CoreServices::SaveStore()->SetBoolInternal("haptic_enabled", "", false);
    Qorvin::Save();

    const std::string damaged = R"({"version":"0.1.0","compressed":true,"data":")" + Base64::Encode("junk") + "\"}";
    prefs->SetString(BucketTest::BUCKET_KEY, damaged);
    ASSERT_TRUE(prefs->Flush());

    LogCapture log;
    Restart();
    EXPECT_TRUE(log.ContainsError("bucket \"BUCKET_TEST\" is corrupt"));
    EXPECT_EQ(Qorvin::GetInt("upgrade_manager_upgrade", -1, "power"), -1) << "the bucket starts empty";
    EXPECT_FALSE(Qorvin::GetBool("haptic_enabled", true)) << "the other buckets load as usual";
    EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), damaged);

    Qorvin::SetInt("upgrade_manager_upgrade", 1, "power");
    Qorvin::Save();
    Restart();
    EXPECT_EQ(Qorvin::GetInt("upgrade_manager_upgrade", -1, "power"), 1) << "the bucket works again";
    EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), damaged) << "the damaged text is still there to look at";
}

TEST_F(CorruptBucket, EveryKindOfDamageIsSurvived) {
    const std::string kinds[] = {"{not json", Base64::Encode("x"), R"({"compressed":true,"data":"!!!!"})"};
    for (const std::string& text : kinds) {
        SCOPED_TRACE(text);
        prefs->SetString(BucketTest::BUCKET_KEY, text);
        prefs->DeleteKey("BUCKET_TEST.corrupt");
        ASSERT_TRUE(prefs->Flush());
        LogCapture log;
        Restart();
        EXPECT_TRUE(log.ContainsError("BUCKET_TEST"));
        EXPECT_EQ(prefs->GetString("BUCKET_TEST.corrupt"), text);
    }
}
