// The preferences store when the disk fails at each step of a save: the file on the disk stays
// readable with the last saved table or the one before, the failure is logged (by the writer
// thread) and reported naming the file and the cause, the store stays changed, and the next save
// after the disk recovers writes it.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/device/prefs_store.h"
#include "tests/support/driver_process.h"
#include "tests/support/faulty_file_ops.h"

namespace fs = std::filesystem;
using Point = FaultyFileOps::Point;

TEST(PrefsStoreFaults, AFailedSaveKeepsAReadableFileAndTheNextSaveWritesIt) {
    struct Case { const char* what; Point point; int error; int onDiskAfterFailure; };
    const Case cases[] = {
        {"full disk mid-write", Point::WRITE, ENOSPC, 1},
        {"write I/O error", Point::WRITE, EIO, 1},
        {"flushing the new file", Point::SYNC_FILE, EIO, 1},
        {"full disk at the flush", Point::SYNC_FILE, ENOSPC, 1},
        {"renaming over the old file", Point::RENAME, EACCES, 1},
        // The rename happened, only its flush to the folder is in doubt.
        {"flushing the folder", Point::SYNC_FOLDER, EIO, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = MakeTempDir("sf-prefs-faults");
        FaultyFileOps ops;
        PrefsStore store(dir.string(), ops);
        store.SetInt("n", 1);
        ASSERT_TRUE(store.Flush());

        store.SetInt("n", 2);
        ops.FailAt(c.point, c.error);
        {
            LogCapture log;
            EXPECT_FALSE(store.Flush());
            EXPECT_TRUE(log.ContainsError((dir / "prefs.json").string())) << "the error names the file";
            EXPECT_TRUE(log.ContainsError(std::strerror(c.error))) << "and the cause";
        }
        EXPECT_EQ(store.SaveError().rfind("could not save \"" + (dir / "prefs.json").string() + "\": ", 0), 0u)
            << store.SaveError();
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "no half-written file is left behind";
        {
            LogCapture log;
            const PrefsStore onDisk(dir.string());
            EXPECT_TRUE(log.Lines().empty()) << "the file reads without complaint";
            EXPECT_EQ(onDisk.GetInt("n"), c.onDiskAfterFailure);
        }
        EXPECT_FALSE(store.Flush()) << "still failing: the table stays marked as changed";

        ops.Heal();
        EXPECT_TRUE(store.Flush()) << "with nothing new set, the next save still writes";
        EXPECT_EQ(PrefsStore(dir.string()).GetInt("n"), 2);
        EXPECT_EQ(store.GetInt("n"), 2) << "the running game kept its table throughout";
        fs::remove_all(dir);
    }
}

TEST(PrefsStoreFaults, TheFirstSaveFailingLeavesNoFileToMistakeForASave) {
    const fs::path dir = MakeTempDir("sf-prefs-faults");
    FaultyFileOps ops;
    PrefsStore store(dir.string(), ops);
    store.SetInt("n", 1);
    ops.FailAt(Point::WRITE, ENOSPC);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(fs::is_empty(dir));
    ops.Heal();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(dir.string()).GetInt("n"), 1);
    fs::remove_all(dir);
}
