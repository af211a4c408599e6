/*
 * Follows values set through Qorvin into the store's buckets, from there by Save into prefs
 * entries, and back after a Restart. The key picks the bucket, and an optional sub-key tells
 * values under one key apart. Reads see a new value at once, but Restart acts like a killed
 * process and drops what was not saved. Tests about the disk therefore save, restart and only then
 * read.
 */
#include <limits>

#include <nlohmann/json.hpp>

#include "core/lanthorn.h"
#include "core/qorvin.h"
#include "core/save/framework_buckets.h"
#include "engine/base/log.h"
#include "tests/core/core_fixture.h"
#include "tests/support/faulty_file_ops.h"

using QVCore::Qorvin;

namespace {
constexpr const char* UPGRADE = "upgrade_manager_upgrade";
constexpr const char* MONEY = "simple_bank_money";
constexpr const char* FTUE = "ftue_finished";
constexpr const char* DAMAGE = "global_damage_multiplier";
constexpr const char* COSMETIC = "current_cosmetic";
constexpr const char* UNLOCKED = "unlocked_items";
}  // namespace

using SaveStore = CoreFixture;

TEST_F(SaveStore, SubKeysAreSeparateValuesAndEmptyEqualsAbsent) {
    Qorvin::SetInt(UPGRADE, 3, "power");
    Qorvin::SetInt(UPGRADE, 5, "army_size");
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), 3) << "readable at once, before any save";
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "army_size"), 5);
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "offline_earnings"), 0);
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0), 0) << "no sub-key is yet another value";

    Qorvin::SetInt(UPGRADE, 9, "");
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0), 9) << "an empty sub-key addresses the bare key";
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), 3);
    // The bucket is looked up by the bare key, while the entry inside it is named by key and
    // sub-key joined without a separator.
    EXPECT_NE(Store().FindBucket(UPGRADE)->Find("upgrade_manager_upgradepower"), nullptr)
        << "stored under the plain concatenation";
}

TEST_F(SaveStore, TypedReadsFollowHowEachTypeIsHeld) {
    Qorvin::SetBool(FTUE, true);
    EXPECT_EQ(Qorvin::GetInt(FTUE, 0), 1) << "a bool reads as the integer 1";
    Qorvin::SetInt(FTUE, 0);
    // The default passed is the opposite of the expected answer, so false can only come from the
    // stored 0.
    EXPECT_FALSE(Qorvin::GetBool(FTUE, true));
    Qorvin::SetInt(FTUE, 2);
    EXPECT_FALSE(Qorvin::GetBool(FTUE, true)) << "only 1 is true";

    // Both ends of the 64-bit range and zero. The default 7 is none of them, so a failed read
    // cannot pass for a stored value.
    for (int64_t value : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), int64_t{0}}) {
        Qorvin::SetLong(MONEY, value);
        EXPECT_EQ(Qorvin::GetLong(MONEY, 7), value);
    }
    // GetLong parses text, so SetString on the same key can plant something it cannot read.
    Qorvin::SetString(MONEY, "12a");
    EXPECT_EQ(Qorvin::GetLong(MONEY, 7), 7) << "a long that does not parse reads as the default";
    EXPECT_EQ(Qorvin::GetLong(MONEY, 7, "other"), 7) << "an absent long reads as the default";
    EXPECT_TRUE(Qorvin::GetList(UNLOCKED).empty());
}

// Values the game never writes in that form: read as the default, with one log line naming the
// key; a whole number stored as a float still reads as that number.
TEST_F(SaveStore, AValueOfTheWrongKindReadsAsTheDefaultAndIsLogged) {
    // The logged field speaks of the int entry only; the text "4" is logged there although GetLong
    // reads it as 4.
    struct Case { const char* what; QVCore::SaveValue stored; int32_t asInt; int64_t asLong; bool logged; };
    // 1e10f and -3e9f are exact whole numbers that fit 64 bits but not 32, so GetLong returns them
    // and GetInt falls back to -1. 1000.5f is not whole and fails for both.
    const Case cases[] = {
        {"float past 32 bits", 1e10f, -1, 10'000'000'000, true},
        {"float below 32 bits", -3e9f, -1, -3'000'000'000, true},
        {"fraction", 1000.5f, -1, -1, true},
        {"whole float", 4.0f, 4, 4, false},
        {"text of a number", std::string("4"), -1, 4, true},
        {"list", std::vector<std::string>{"4"}, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Storing straight into the bucket goes past the typed setters, which would not leave a
        // value of these kinds under an int key.
        Store().FindBucket(UPGRADE)->Store("upgrade_manager_upgradeprobe", c.stored);
        Store().FindBucket(MONEY)->Store(MONEY, c.stored);
        LogCapture log;
        EXPECT_EQ(Qorvin::GetInt(UPGRADE, -1, "probe"), c.asInt);
        EXPECT_EQ(Qorvin::GetInt(UPGRADE, -1, "probe"), c.asInt);
        EXPECT_EQ(Qorvin::GetLong(MONEY, -1), c.asLong);
        EXPECT_EQ(log.ContainsError("\"upgrade_manager_upgradeprobe\""), c.logged);
        // The rows reuse the same two keys. Nothing was saved, so the restart drops the planted
        // values before the next row.
        Restart();
    }
    Store().FindBucket(UPGRADE)->Store("upgrade_manager_upgradeprobe", std::string("x"));
    LogCapture log;
    for (int read = 0; read < 3; ++read) Qorvin::GetInt(UPGRADE, -1, "probe");
    EXPECT_EQ(log.Lines().size(), 1u) << "a value read every frame is reported once";
}

TEST_F(SaveStore, IncrementAndSetIntStartsFromZero) {
    // The absent entry counts as 0, giving 0 + 1 = 1 and then 1 + 4 = 5.
    EXPECT_EQ(Qorvin::IncrementAndSetInt(UPGRADE, "afford", 1), 1);
    EXPECT_EQ(Qorvin::IncrementAndSetInt(UPGRADE, "afford", 4), 5);
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "afford"), 5);
    Qorvin::SetInt(UPGRADE, std::numeric_limits<int32_t>::max(), "wrap");
    // 2147483647 + 1 must wrap to -2147483648. Signed overflow is undefined in C++, so a plain int
    // addition cannot be relied on for this.
    EXPECT_EQ(Qorvin::IncrementAndSetInt(UPGRADE, "wrap", 1), std::numeric_limits<int32_t>::min());
}

TEST_F(SaveStore, UnregisteredKeysReadDefaultsAndRefuseWrites) {
    LogCapture log;
    Qorvin::SetInt("no_such_key", 4, "sub");
    EXPECT_TRUE(log.ContainsError("no bucket registered the key \"no_such_key\""));
    EXPECT_EQ(Qorvin::GetInt("no_such_key", 11, "sub"), 11);
    // Saving must not turn the refused write into an entry either, so all buckets are checked for
    // being empty afterwards.
    Qorvin::Save();
    for (const auto& bucket : Store().Buckets()) EXPECT_TRUE(bucket->Data().empty()) << bucket->GetBucketKey();
}

TEST_F(SaveStore, ASavedAndReloadedBucketReturnsEveryTypeExactly) {
    Qorvin::SetInt(UPGRADE, -123456, "power");
    // 0.1f has no exact binary form, so it shows that the saved digits suffice to restore the same
    // float. 2.0f is whole and would come back as an integer if its kind were lost.
    Qorvin::SetFloat(DAMAGE, 0.1f, "1");
    Qorvin::SetFloat(DAMAGE, 2.0f, "2");
    // This value lies far above 2^53, where a double can no longer hold each integer, so any
    // detour through one would change it.
    Qorvin::SetLong(MONEY, std::numeric_limits<int64_t>::max());
    Qorvin::SetBool(FTUE, true);
    Qorvin::SetString(COSMETIC, "hat \"red\" ✓");
    // The empty middle element must survive, so a list cannot be rebuilt by skipping empty parts.
    Qorvin::SetList(UNLOCKED, {"a", "", "b"}, "hats");
    Store().SetBoolInternal(QVCore::BucketAudio::MUSIC_ENABLED, "", false);
    Qorvin::Save();
    Restart();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), -123456);
    EXPECT_EQ(Qorvin::GetFloat(DAMAGE, 0, "1"), 0.1f);
    EXPECT_EQ(Qorvin::GetFloat(DAMAGE, 0, "2"), 2.0f);
    EXPECT_TRUE(std::holds_alternative<float>(*Store().FindBucket(DAMAGE)->Find("global_damage_multiplier2")))
        << "a whole float comes back as a float";
    EXPECT_EQ(Qorvin::GetLong(MONEY, 0), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(Qorvin::GetBool(FTUE, false));
    EXPECT_EQ(Qorvin::GetString(COSMETIC, ""), "hat \"red\" ✓");
    EXPECT_EQ(Qorvin::GetList(UNLOCKED, "hats"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Store().GetIntInternal(QVCore::BucketAudio::MUSIC_ENABLED, "", 1), 0);
    EXPECT_EQ(Store().GetIntInternal(QVCore::BucketAudio::SFX_ENABLED, "", 1), 1) << "the audio default";
}

TEST_F(SaveStore, ValuesWrittenBeforeTheBackgroundSurviveAForcedStop) {
    Qorvin::SetInt(UPGRADE, 2, "power");
    // Going to the background is what saves here. The later 3 and the army_size entry exist only
    // in memory, so after the kill power reads 2 and army_size its default 0.
    app->SetInBackground(true);
    app->SetInBackground(false);
    Qorvin::SetInt(UPGRADE, 3, "power");
    Qorvin::SetInt(UPGRADE, 1, "army_size");
    Restart();   // killed: no quit, no save
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), 2);
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "army_size"), 0);
}

TEST_F(SaveStore, QuitAndExplicitSavesReachTheDisk) {
    Qorvin::SetInt(UPGRADE, 1, "a");
    app->Save();
    Restart();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "a"), 1);
    Qorvin::SetInt(UPGRADE, 2, "a");
    app->Quit();
    Restart();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "a"), 2);
}

TEST_F(SaveStore, ASaveWhoseWriteFailedIsWrittenByTheNextSave) {
    FaultyFileOps disk;
    // The Restart that follows brings the services up again on the faulty disk.
    fileOps = &disk;
    Restart();
    Qorvin::SetInt(UPGRADE, 4, "power");
    // ENOSPC is the system error whose message text is the one looked for in the log below.
    disk.FailAt(FaultyFileOps::Point::WRITE, ENOSPC);
    {
        LogCapture log;
        Qorvin::Save();
        // The outcome of a write is known only after waiting for it, so the log is checked after
        // this call, not straight after Save.
        EXPECT_FALSE(prefs->WaitForWrites());
        EXPECT_TRUE(log.ContainsError("No space left on device"));
    }
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), 4) << "the game carries on with its values";

    disk.Heal();
    Qorvin::Save();   // nothing changed since: the entry held back is what gets written
    EXPECT_TRUE(prefs->WaitForWrites());
    Restart();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), 4);
    fileOps = &FileOps::Real();
    Restart();   // no store may outlive the faulty disk
}

TEST_F(SaveStore, AnUncompressedEntryIsRewrittenInTheCurrentFormByTheNextSave) {
    // Plants a bucket entry as bare JSON without the "compressed" mark. It has to be flushed and
    // the services restarted, so that the bucket is loaded from it.
    prefs->SetString(BucketTest::BUCKET_KEY, R"({"upgrade_manager_upgradepower": 6})");
    ASSERT_TRUE(prefs->Flush());
    Restart();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), 6);
    // Loading the older form alone marks the bucket for saving, although no value has changed;
    // without that mark the next Save would pass it over.
    EXPECT_TRUE(Store().FindBucket(UPGRADE)->NeedsSaveToDisk());
    Qorvin::Save();
    EXPECT_EQ(nlohmann::json::parse(prefs->GetString(BucketTest::BUCKET_KEY))["compressed"], true);
    Restart();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 0, "power"), 6);
    EXPECT_FALSE(Store().FindBucket(UPGRADE)->NeedsSaveToDisk()) << "a current entry is left as it is";
}

TEST_F(SaveStore, OnlyChangedBucketsAreRewritten) {
    Qorvin::SetInt(UPGRADE, 1, "a");
    Qorvin::Save();
    EXPECT_TRUE(prefs->HasKey(BucketTest::BUCKET_KEY));
    EXPECT_FALSE(prefs->HasKey(QVCore::BucketAudio::BUCKET_KEY)) << "an untouched bucket writes nothing";
    EXPECT_FALSE(Store().FindBucket(UPGRADE)->NeedsSaveToDisk());
}

TEST_F(SaveStore, LegacyEntriesUnderTheBareKeyAreTheFallBack) {
    // These go into prefs under the bare key, outside any bucket, and are found because the
    // buckets hold no value for those keys.
    prefs->SetInt(FTUE, 1);
    prefs->SetFloat(DAMAGE, 0.5f);
    prefs->SetString(COSMETIC, "old");
    prefs->SetString(MONEY, "99");
    EXPECT_TRUE(Qorvin::GetBool(FTUE, false));
    EXPECT_EQ(Qorvin::GetFloat(DAMAGE, 0), 0.5f);
    EXPECT_EQ(Qorvin::GetString(COSMETIC, ""), "old");
    EXPECT_EQ(Qorvin::GetLong(MONEY, 5), 5) << "longs have no fall-back";
    // The legacy 1 is still in prefs and the default passed next is true, so false can only come
    // from the bucket.
    Qorvin::SetBool(FTUE, false);
    EXPECT_FALSE(Qorvin::GetBool(FTUE, true)) << "the bucket's own value wins";
}

TEST_F(SaveStore, NonFiniteFloatsAreRefused) {
    LogCapture log;
    // Buckets are saved as JSON, which has no form for NaN. The refused value leaves nothing
    // behind, so the read gives its default 4.
    Qorvin::SetFloat(DAMAGE, std::numeric_limits<float>::quiet_NaN(), "1");
    EXPECT_TRUE(log.ContainsError("only finite numbers"));
    EXPECT_EQ(Qorvin::GetFloat(DAMAGE, 4.0f, "1"), 4.0f);
}

TEST_F(SaveStore, DeleteKeyAndDeleteAll) {
    Qorvin::SetInt(UPGRADE, 1, "a");
    Qorvin::SetInt(UPGRADE, 2, "b");
    QVCore::Lanthorn::Instance().Core()->DeleteKey(UPGRADE, "a");
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, -1, "a"), -1);
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, -1, "b"), 2);
    // This save puts "b" on the disk first, so that the read after the Restart shows whether the
    // deletion got there as well.
    Qorvin::Save();
    Store().DeleteAll();
    Qorvin::Save();
    Restart();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, -1, "b"), -1);
}

TEST(SaveStoreAbsent, EveryCallAnswersItsDefault) {
    // There is no fixture here, and an earlier test in the same process may have started the
    // services, so they are shut down first.
    QVCore::CoreServices::ShutDown();
    Qorvin::SetInt(UPGRADE, 3, "power");
    Qorvin::Save();
    EXPECT_EQ(Qorvin::GetInt(UPGRADE, 8, "power"), 8);
    EXPECT_EQ(Qorvin::GetLong(MONEY, -2), -2);
    EXPECT_EQ(Qorvin::GetString(COSMETIC, "d"), "d");
    EXPECT_TRUE(Qorvin::GetList(UNLOCKED).empty());
    EXPECT_EQ(QVCore::Lanthorn::Instance().Core(), nullptr);
}
