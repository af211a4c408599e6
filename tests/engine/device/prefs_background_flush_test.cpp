// The preferences store's flush off the game thread: it returns while the disk is still busy, a
// newer flush replaces one that has not started (the newest state wins) but never cuts into the
// write under way, and nothing handed to the writer is lost when the store closes.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/device/prefs_store.h"
#include "tests/support/driver_process.h"

namespace fs = std::filesystem;

namespace {

// Holds every write at the flush of its new file until the test lets it go, and counts the
// writes that reached the rename.
class HeldFileOps : public FileOps {
public:
    int SyncFile(int fd) override {
        std::unique_lock lock(m_mutex);
        ++m_held;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released > 0; });
        --m_released;
        --m_held;
        return FileOps::SyncFile(fd);
    }
    int Rename(const char* from, const char* to) override {
        {
            const std::lock_guard lock(m_mutex);
            ++m_renames;
        }
        return FileOps::Rename(from, to);
    }

    void WaitUntilHeld() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held > 0; });
    }
    void Release(int writes) {
        {
            const std::lock_guard lock(m_mutex);
            m_released += writes;
        }
        m_changed.notify_all();
    }
    int Renames() {
        const std::lock_guard lock(m_mutex);
        return m_renames;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_held = 0;
    int m_released = 0;
    int m_renames = 0;
};

struct PrefsBackgroundFlush : testing::Test {
    fs::path dir = MakeTempDir("sf-prefs-background");
    HeldFileOps ops;
    ~PrefsBackgroundFlush() override { fs::remove_all(dir); }

    int OnDisk(const char* key) { return PrefsStore(dir.string()).GetInt(key, -1); }
};

}  // namespace

TEST_F(PrefsBackgroundFlush, ANewerFlushReplacesTheWaitingOneAndNeverTheRunningOne) {
    PrefsStore store(dir.string(), ops);
    store.SetInt("n", 1);
    store.StartFlush();   // returns with the write held at the disk
    ops.WaitUntilHeld();
    EXPECT_EQ(OnDisk("n"), -1) << "nothing is renamed into place before its flush";

    store.SetInt("n", 2);
    store.StartFlush();
    store.SetInt("n", 3);
    store.StartFlush();
    EXPECT_EQ(store.GetInt("n"), 3) << "the game goes on with its table while the disk works";

    ops.Release(2);
    EXPECT_TRUE(store.WaitForWrites());
    EXPECT_EQ(OnDisk("n"), 3);
    EXPECT_EQ(ops.Renames(), 2) << "the first write, then the newest; the one replaced never ran";

    store.StartFlush();
    EXPECT_TRUE(store.WaitForWrites());
    EXPECT_EQ(ops.Renames(), 2) << "a table already on the disk is not written again";
}

TEST_F(PrefsBackgroundFlush, ClosingTheStoreFinishesTheRunningAndTheWaitingWrite) {
    std::thread release;
    {
        PrefsStore store(dir.string(), ops);
        store.SetInt("n", 1);
        store.StartFlush();
        ops.WaitUntilHeld();
        store.SetInt("n", 2);
        store.StartFlush();
        release = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));   // while the store closes
            ops.Release(2);
        });
    }   // as the game quits
    release.join();
    EXPECT_EQ(ops.Renames(), 2);
    EXPECT_EQ(OnDisk("n"), 2);
}
