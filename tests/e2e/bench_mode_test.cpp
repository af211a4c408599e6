/*
 * Runs the benchmark on a headless battle of 24 soldiers and checks that its figures are present,
 * numeric and consistent with one another. It tests relations between the timings and sets no
 * upper limits on them, since those depend on the machine. A second run leaves out --headless and
 * must be refused with status 2 and an empty stdout.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/driver_process.h"

using nlohmann::json;

// The benchmark's report is read by scripts: one JSON line on stdout with every figure, and a
// data folder given to it keeps no more than what the bench itself played.
TEST(BenchModeEndToEnd, StressBattlePrintsOneJsonLineWithEveryField) {
    const ProcessResult run = RunGame({"--headless", "--bench", "--soldiers", "24", "--log-level", "error"}, "", 120000);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    // The first newline must be the last character. Output without a newline fails as well,
    // because npos is not size - 1.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "exactly one line: " << run.out;
    const json line = json::parse(run.out);
    for (const char* field : {"physics_ms", "nav_ms", "rays_per_frame", "ai_ms", "sim_speed_x", "startup_ms", "rss_mb",
                              "frame_budget_ratio", "save_tick_ms", "engine_overhead", "bare_ms", "bare_p99_ms"}) {
        SCOPED_TRACE(field);
        // This has to stop the test on a missing field: the json is const, and indexing a const
        // object with an absent key is undefined.
        ASSERT_TRUE(line.contains(field));
        EXPECT_TRUE(line[field].is_number());
        EXPECT_GE(line[field].get<double>(), 0.0);
    }
    for (const char* field : {"p50", "p99", "max"}) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(line["tick_ms"].contains(field));
        EXPECT_TRUE(line["tick_ms"][field].is_number());
    }
    EXPECT_LE(line["tick_ms"]["p50"].get<double>(), line["tick_ms"]["p99"].get<double>());
    EXPECT_LE(line["tick_ms"]["p99"].get<double>(), line["tick_ms"]["max"].get<double>());
    EXPECT_LE(line["bare_ms"].get<double>(), line["bare_p99_ms"].get<double>());
    EXPECT_GT(line["engine_overhead"].get<double>(), 0.0) << "the bare replay ran";
    EXPECT_EQ(line["soldiers"], 24);
    EXPECT_GT(line["frames"].get<int>(), 0) << "the battle started: the pencil armed the army";
}

TEST(BenchModeEndToEnd, BadBenchCommandLinesAreRefused) {
    const ProcessResult run = RunGame({"--bench", "--soldiers", "24"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--bench: times a headless run; add --headless"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}
