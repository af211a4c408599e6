/*
 * Checks how SaveDataManager takes in buckets: a name in use is refused unless replacement is
 * asked for, and retired keys vanish on load. NamedBucket supplies a bucket with a chosen name and
 * key, and each test runs over preferences in its own temporary folder.
 */
#include "core/save/save_data_manager.h"
#include "engine/base/log.h"
#include "engine/device/prefs_store.h"
#include "tests/support/driver_process.h"

#include <gtest/gtest.h>

using namespace QVCore;

namespace {

// A bucket that owns one key and retired another: values under the retired key are dropped on load.
class NamedBucket final : public BucketBase {
public:
    NamedBucket(std::string name, std::string key) : m_name(std::move(name)), m_key(std::move(key)) {
        m_keysToRemove.insert("retired");
    }
    // Registering the key is what lets FindBucket lead from it to this bucket.
    void AddKeys(KeyBucketMap& keyBucketDict) override {
        BucketBase::AddKeys(keyBucketDict);
        Register(keyBucketDict, m_key);
    }
    std::string GetBucketKey() const override { return m_name; }

private:
    std::string m_name;
    std::string m_key;
};

}  // namespace

TEST(BucketRegistry, ATakenNameIsRefusedUnlessReplacing) {
    PrefsStore prefs(MakeTempDir("sf-registry"));
    SaveDataManager store(prefs, "test");
    store.Initialise(nullptr);
    LogCapture log;
    EXPECT_FALSE(store.AddBucket(std::make_unique<NamedBucket>("Audio", "a")));
    EXPECT_TRUE(log.ContainsError("a bucket named \"Audio\" exists already"));
    // A refused bucket must leave no keys behind in the lookup.
    EXPECT_EQ(store.FindBucket("a"), nullptr);

    const size_t count = store.Buckets().size();
    EXPECT_TRUE(store.AddBucket(std::make_unique<NamedBucket>("Audio", "a"), true));
    EXPECT_EQ(store.Buckets().size(), count) << "the replacement takes the earlier one's place";
    // NamedBucket itself registers only "a", yet a key of the bucket it replaced now finds it.
    EXPECT_EQ(store.FindBucket("MUSIC_ENABLED"), store.Buckets()[0].get()) << "its keys now lead to the new bucket";
}

TEST(BucketRegistry, RetiredKeysAreDroppedOnLoad) {
    const std::string dir = MakeTempDir("sf-retired");
    {
        // The inner scope ends this store before a second one opens the same folder and reads what
        // was flushed.
        PrefsStore prefs(dir);
        prefs.SetString("B", R"({"retired":1,"kept":2})");
        ASSERT_TRUE(prefs.Flush());
    }
    PrefsStore prefs(dir);
    SaveDataManager store(prefs, "test");
    store.AddBucket(std::make_unique<NamedBucket>("B", "kept"));
    store.Initialise(nullptr);
    EXPECT_EQ(store.GetIntInternal("kept", "", 0), 2);
    EXPECT_EQ(store.FindBucket("kept")->Find("retired"), nullptr);
}
