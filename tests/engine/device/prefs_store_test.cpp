/*
 * Checks the preferences store through the files in its folder: prefs.json, the previous copy
 * prefs.json.bak and the temporary prefs.json.tmp. Tests plant good, damaged or unusable files,
 * open a PrefsStore, which loads in its constructor, then change values and Flush. Results are
 * read by opening a second store or by decoding a file's bytes directly. Because loading already
 * logs its errors, a LogCapture has to be in place before the store is opened.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/device/prefs_format.h"
#include "engine/device/prefs_store.h"
#include "engine/device/safe_file.h"
#include "tests/support/driver_process.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The order of the result is whatever the folder iteration gives, so callers check the count
// before they use the first entry. The prefix must match at the start: "prefs.json.corrupt-" does
// not pick up "prefs.json.bak.corrupt-".
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// dir has to stay declared before file, because members are initialised in that order and file is
// built from dir.
struct PrefsStoreTest : testing::Test {
    fs::path dir = MakeTempDir("sf-prefs");
    fs::path file = dir / "prefs.json";
};

}  // namespace

TEST_F(PrefsStoreTest, EveryTypeSurvivesAFlushAndAReopen) {
    {
        PrefsStore store(dir.string());
        store.SetString("name", "Ægir \"the\" brave\n");
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("ratio", 0.1f);
        // A float without a fraction must not turn into an int on the way; the file keeps the type
        // beside the value.
        store.SetFloat("whole", 3.0f);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore again(dir.string());
    EXPECT_EQ(again.GetString("name"), "Ægir \"the\" brave\n");
    EXPECT_EQ(again.GetInt("min"), INT32_MIN);
    EXPECT_EQ(again.GetInt("max"), INT32_MAX);
    EXPECT_EQ(again.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(again.GetFloat("whole"), 3.0f);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("name", 7), 7) << "a key read as another type answers the default";
}

TEST_F(PrefsStoreTest, TheFileHasTheFixedFormat) {
    PrefsStore store(dir.string());
    store.SetString("s", "text");
    store.SetInt("i", -4);
    store.SetFloat("f", 2.5f);
    ASSERT_TRUE(store.Flush());
    // Comparing parsed JSON leaves spacing and key order open and fixes the structure: one object
    // per key, holding one member named after the type.
    const nlohmann::json written = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(written, nlohmann::json::parse(R"({"s":{"s":"text"},"i":{"i":-4},"f":{"f":2.5}})"));
}

TEST_F(PrefsStoreTest, UnwrittenValuesAreLostAndFlushedOnesKept) {
    {
        PrefsStore store(dir.string());
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Flush());
        // Set after the flush, so it exists in memory alone. Closing the store does not save such
        // a change by itself.
        store.SetInt("unsaved", 2);
        // A forced stop: the store goes away without another flush.
    }
    PrefsStore again(dir.string());
    EXPECT_EQ(again.GetInt("saved"), 1);
    EXPECT_FALSE(again.HasKey("unsaved"));
}

TEST_F(PrefsStoreTest, EachFlushKeepsThePreviousFileAsBackup) {
    PrefsStore store(dir.string());
    store.SetInt("n", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak")) << "nothing to keep before the first save";
    store.SetInt("n", 2);
    ASSERT_TRUE(store.Flush());
    // The backup is decoded directly, because a store opened on the folder would read prefs.json
    // first and answer 2.
    EXPECT_EQ(DecodePrefs(ReadFile(dir / "prefs.json.bak")).table.at("n"), PrefsValue(int32_t{1}));
    EXPECT_EQ(DecodePrefs(ReadFile(file)).table.at("n"), PrefsValue(int32_t{2}));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PrefsStoreTest, ACorruptFileIsMovedAsideAndTheBackupLoaded) {
    WriteFile(dir / "prefs.json.bak", R"({"coins":{"i":40}})");
    // The outer closing brace is absent, so the text is not valid JSON and none of its keys can be
    // used, although the value 41 is still legible.
    WriteFile(file, R"({"coins":{"i":41})");   // cut off mid-write by something else
    LogCapture log;
    PrefsStore store(dir.string());
    EXPECT_EQ(store.GetInt("coins"), 40);
    const auto aside = FilesStartingWith(dir, "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), R"({"coins":{"i":41})") << "the damaged file keeps every byte";
    EXPECT_TRUE(log.ContainsError(file.string())) << "the error names the file";
    EXPECT_TRUE(log.ContainsError(aside[0].string())) << "and where it went";

    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(dir.string()).GetInt("coins"), 40) << "the recovered table is put back in place";
}

TEST_F(PrefsStoreTest, WithNoGoodCopyTheStoreStartsEmptyAndKeepsBothFiles) {
    WriteFile(file, "not json");
    // This is valid JSON but not an object, so the backup is refused as well and moved aside under
    // its own name.
    WriteFile(dir / "prefs.json.bak", "[1]");
    LogCapture log;
    PrefsStore store(dir.string());
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.corrupt-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.bak.corrupt-").size(), 1u);
    EXPECT_TRUE(log.ContainsError("no good copy"));

    // The first damaged file was moved away, so its old name is free again. Moving the second must
    // not overwrite the first, or one match would be left instead of two.
    WriteFile(file, "still not json");
    PrefsStore second(dir.string());
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.corrupt-").size(), 2u) << "a second damaged file gets its own name";
}

TEST(PrefsFormat, RejectsEveryDeviationAndNamesIt) {
    struct Case { const char* what; const char* text; const char* error; };
    // The int cases lie one step outside the 32-bit range on either side. 1e300 still fits a
    // double but is far above a float's largest value of about 3.4e38, so it has to be caught when
    // narrowing.
    const Case cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"not an object", "[]", "must be a JSON object"},
        {"bare value", R"({"k":3})", "\"k\" must be an object with one member"},
        {"two members", R"({"k":{"i":1,"s":"x"}})", "\"k\" must be an object with one member"},
        {"unknown type", R"({"k":{"b":true}})", "unknown type \"b\""},
        {"text as int", R"({"k":{"i":"1"}})", "\"i\" value of \"k\" must be a whole number"},
        {"fraction as int", R"({"k":{"i":1.5}})", "\"i\" value of \"k\" must be a whole number"},
        {"int too big", R"({"k":{"i":2147483648}})", "does not fit in 32 bits"},
        {"int too small", R"({"k":{"i":-2147483649}})", "does not fit in 32 bits"},
        {"number as text", R"({"k":{"s":5}})", "\"s\" value of \"k\" must be a string"},
        {"text as float", R"({"k":{"f":"x"}})", "\"f\" value of \"k\" must be a number"},
        {"float too big", R"({"k":{"f":1e300}})", "\"f\" value of \"k\" is out of a float's range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrefsDecodeResult result = DecodePrefs(c.text);
        // A text that is unusable as a whole sets error, while a bad key is listed in dropped and
        // leaves error empty. Any other outcome, such as two dropped keys, leaves an empty string
        // here, and the search below fails.
        const std::string named = result.error.empty() && result.dropped.size() == 1 ? result.dropped[0] : result.error;
        EXPECT_NE(named.find(c.error), std::string::npos) << named;
        EXPECT_TRUE(result.table.empty());
    }
    // The JSON parser reads 2 as an integer; the "f" member name is what makes it a float.
    EXPECT_EQ(DecodePrefs(R"({"k":{"f":2}})").table.at("k"), PrefsValue(2.0f)) << "a float written without a point";
}

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefused) {
    PrefsStore store(dir.string());
    LogCapture log;
    // JSON has no notation for NaN or infinity, so such values are turned away when set rather
    // than at the next save.
    store.SetFloat("bad", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("worse", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_FALSE(store.HasKey("worse"));
    EXPECT_TRUE(log.ContainsError("only finite numbers"));
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheFileAtTheNextFlush) {
    PrefsStore store(dir.string());
    store.SetInt("a", 1);
    store.SetString("b", "x");
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
    // The backup still holds a and b from the first flush. An empty but valid prefs.json must
    // count as good, or the deleted keys would come back from the copy.
    EXPECT_TRUE(PrefsStore(dir.string()).Entries().empty());
}

TEST_F(PrefsStoreTest, AFailedFlushIsReportedAndRetried) {
    PrefsStore store(dir.string());
    store.SetInt("a", 1);
    // A folder under the temporary file's name makes creating that file fail, whatever rights the
    // test runs with.
    fs::create_directory(dir / "prefs.json.tmp");   // the temporary file cannot be created
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.ContainsError("prefs.json.tmp"));
    fs::remove(dir / "prefs.json.tmp");
    // Nothing is set between the two flushes, so this one writes only if the failed flush left the
    // table marked as changed.
    EXPECT_TRUE(store.Flush()) << "the change is still pending";
    EXPECT_EQ(PrefsStore(dir.string()).GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, AnUnreadableFileIsMovedAsideLikeACorruptOne) {
    fs::create_directory(file);   // opens, but every read fails
    WriteFile(dir / "prefs.json.bak", R"({"coins":{"i":7}})");
    LogCapture log;
    PrefsStore store(dir.string());
    EXPECT_EQ(store.GetInt("coins"), 7);
    EXPECT_TRUE(log.ContainsError("cannot read"));
    // The move works for a folder as for a file, and frees the name for the flush that follows.
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.corrupt-").size(), 1u);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(dir.string()).GetInt("coins"), 7);
}

TEST(PrefsFormat, OneDamagedKeyCostsOnlyItself) {
    const PrefsDecodeResult result = DecodePrefs(R"({"k":{"i":"12"},"level":{"i":4},"j":{"f":1e300},"coins":{"s":"1234"}})");
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(result.table, (PrefsTable{{"level", int32_t{4}}, {"coins", std::string("1234")}}));
    ASSERT_EQ(result.dropped.size(), 2u);
    // The text has "k" before "j", yet "j" is reported first: nlohmann::json keeps an object's
    // members sorted by key.
    EXPECT_NE(result.dropped[0].find("\"j\""), std::string::npos) << result.dropped[0];
    EXPECT_NE(result.dropped[1].find("\"k\""), std::string::npos) << result.dropped[1];
}

TEST_F(PrefsStoreTest, ADamagedKeyIsLeftOutAndTheFilesOtherKeysKept) {
    // The value of "k" is text under the int type, while the JSON as a whole is valid. That costs
    // one key and does not send the store to the backup, whose older values 3 and 777 would show
    // if it did.
    const std::string damaged = R"({"k":{"i":"12"},"level":{"i":4},"coins":{"i":1234}})";
    WriteFile(file, damaged);
    WriteFile(dir / "prefs.json.bak", R"({"level":{"i":3},"coins":{"i":777}})");
    LogCapture log;
    PrefsStore store(dir.string());
    EXPECT_EQ(store.GetInt("level"), 4) << "the newer file's keys win over the older copy";
    EXPECT_EQ(store.GetInt("coins"), 1234);
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_TRUE(log.ContainsError("\"k\"")) << "the dropped key is named";
    const auto aside = FilesStartingWith(dir, "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged) << "the damaged file keeps every byte";

    // The first flush writes although nothing was set, since the damaged file was moved away;
    // without it the reopened store would answer 777 from the backup. The second flush finds
    // nothing changed. Had it written again, the first save would have become the backup and 777
    // would be lost.
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(dir.string()).GetInt("coins"), 1234);
    EXPECT_EQ(DecodePrefs(ReadFile(dir / "prefs.json.bak")).table.at("coins"), PrefsValue(int32_t{777}))
        << "the first save, with no file in place, leaves the last good copy alone";
}

// A file that cannot be used, or none at all, beside a good last copy: the copy's progress is
// loaded, the reason logged, whatever stood in the file's place moved aside, and two saves later
// the progress is in both files (a first-run table never replaced the copy).
TEST_F(PrefsStoreTest, AnUnusableOrMissingFileCarriesOnFromTheLastGoodCopy) {
    struct Case { const char* what; std::function<void(const fs::path&)> make; const char* logged; bool movedAside; };
    // Two cases could hang a careless reader: /dev/zero has no end, and a plain open of a FIFO for
    // reading waits until a writer appears. A dangling link counts as missing because nothing
    // stands behind it, so nothing is moved aside.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "is missing", false},
        {"dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone.json", f); }, "is missing", false},
        {"link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "a device, not a regular file", true},
        {"FIFO with no writer", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "a FIFO, not a regular file", true},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "a folder, not a regular file", true},
        {"over the size limit", [](const fs::path& f) {
             WriteFile(f, "{}");
             fs::resize_file(f, SafeFile::READ_LIMIT + 1);   // sparse: no disk is spent
         }, "larger than the limit of 64 MB", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = MakeTempDir("sf-prefs-unusable");
        const fs::path prefs = folder / "prefs.json";
        c.make(prefs);
        WriteFile(folder / "prefs.json.bak", R"({"level":{"i":4},"coins":{"s":"1234"}})");
        LogCapture log;
        PrefsStore store(folder.string());
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_EQ(store.GetString("coins"), "1234");
        EXPECT_TRUE(log.ContainsError(c.logged)) << "the log says why the file was not used";
        EXPECT_EQ(FilesStartingWith(folder, "prefs.json.corrupt-").size(), c.movedAside ? 1u : 0u);
        // A new value before each flush gives both saves something to write. The first puts
        // prefs.json in place and leaves the planted copy alone; the second turns the first save
        // into the backup. Level 4 must be found in both files afterwards.
        store.SetInt("stage", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("stage", 2);
        ASSERT_TRUE(store.Flush());
        for (const char* name : {"prefs.json", "prefs.json.bak"}) {
            EXPECT_EQ(DecodePrefs(ReadFile(folder / name)).table.at("level"), PrefsValue(int32_t{4})) << name;
        }
        fs::remove_all(folder);
    }
}

TEST_F(PrefsStoreTest, WithNoGoodCopyTheLogSaysWhy) {
    struct Case { const char* what; std::function<void(const fs::path&)> makeBackup; const char* why; };
    // The expected texts include the quote that closes the backup's path, so the reason has to
    // follow that file's name and cannot come from the message about prefs.json.
    const Case cases[] = {
        {"no copy", [](const fs::path&) {}, "prefs.json.bak\" does not exist"},
        {"copy not JSON", [](const fs::path& b) { WriteFile(b, "{"); }, "prefs.json.bak\" is corrupt too (it is not valid JSON)"},
        {"copy a folder", [](const fs::path& b) { fs::create_directory(b); }, "prefs.json.bak\": it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = MakeTempDir("sf-prefs-nocopy");
        WriteFile(folder / "prefs.json", "not json");
        c.makeBackup(folder / "prefs.json.bak");
        LogCapture log;
        const PrefsStore store(folder.string());
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(log.ContainsError("no good copy to fall back on"));
        EXPECT_TRUE(log.ContainsError(c.why));
        fs::remove_all(folder);
    }
}

// The temporary file is written once the old backup is gone and the backup is the file being
// replaced, so a save never needs room for a third copy.
TEST_F(PrefsStoreTest, ASaveNeedsRoomForOneMoreCopyOnly) {
    // Passes writes on to the real disk, but first counts the files in the folder. Names are told
    // apart by device and inode, so two hard links to one file count once. That is how prefs.json
    // and its backup can be two names yet a single copy.
    struct CopyCounter : FileOps {
        fs::path folder;
        size_t most = 0;
        ssize_t Write(int fd, const void* data, size_t size) override {
            std::set<std::pair<dev_t, ino_t>> copies;
            for (const auto& entry : fs::directory_iterator(folder)) {
                struct stat info {};
                if (::stat(entry.path().c_str(), &info) == 0) copies.insert({info.st_dev, info.st_ino});
            }
            // The highest count over all writes is kept, since a third copy might exist for just
            // one of them.
            most = std::max(most, copies.size());
            return FileOps::Write(fd, data, size);
        }
    } ops;
    // The folder has to be set before the first flush, as Write lists it. ops is declared before
    // the store and so outlives it.
    ops.folder = dir;
    PrefsStore store(dir.string(), ops);
    // The first save finds no older file and counts just the temporary one. Later saves count two.
    // After values 0 to 3, prefs.json holds 3 and the backup 2.
    for (int n = 0; n < 4; ++n) {
        store.SetInt("n", n);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(ops.most, 2u) << "the file (also the backup) and the temporary one";
    EXPECT_EQ(DecodePrefs(ReadFile(dir / "prefs.json.bak")).table.at("n"), PrefsValue(int32_t{2}));
}
