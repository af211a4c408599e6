/*
 * Runs the command-line scripts through the shell with wrong arguments and checks how they refuse
 * them. A table pairs each command with the message it must print, and one helper runs the command
 * and collects its exit code and output for the checks.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ScriptResult {
    // Stays -1 when the shell could not be started or did not exit normally, so it never matches a
    // real exit code.
    int exitCode = -1;
    std::string output;   // stdout and stderr together
};

ScriptResult RunScript(const std::string& commandLine) {
    ScriptResult result;
    // The redirection binds to the last command only, so commandLine should be a single command.
    // If cd fails, the script is not run.
    const std::string command = "cd '" SF_SOURCE_DIR "' && " + commandLine + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    // The output has been read to its end before this; pclose then waits for the shell and returns
    // a wait status, which holds an exit code only when WIFEXITED is true.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

// The scripts a developer runs by hand refuse a wrong value before doing any work, with one line
// that names it, rather than a traceback or a failure at the end of a long run.
TEST(ScriptArguments, WrongValuesAreRefusedUpFrontWithWhatWasWrong) {
    struct Case { std::string command; std::string message; };
    const Case cases[] = {
        {"scripts/tuning-report --seeds x", "argument --seeds: expected seeds like 1-30 or 1,4,7-9, found \"x\""},
        {"scripts/tuning-report --seeds 1-", "argument --seeds: expected seeds like 1-30 or 1,4,7-9, found \"1-\""},
        {"scripts/tuning-report --seeds 9-3", "argument --seeds: the range 9-3 runs backwards"},
        {"scripts/tuning-report --jobs 0", "argument --jobs: expected a whole number of at least 1, found \"0\""},
        {"scripts/tuning-report --jobs many", "argument --jobs: expected a whole number of at least 1, found \"many\""},
        {"scripts/tuning-report --levels -2", "argument --levels: expected a whole number of at least 1, found \"-2\""},
        {"scripts/tuning-report --binary /nonexistent/strokeforge",
         "no game at /nonexistent/strokeforge; build it first (./scripts/build-release strokeforge) or name another "
         "with --binary"},
        {"scripts/soak 10", "soak: LEVELS must be at least 11, found 10"},
        {"scripts/soak 1", "soak: LEVELS must be at least 11, found 1"},
        {"scripts/soak 12x", "soak: LEVELS and SEED must be whole numbers, found \"12x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ScriptResult r = RunScript(c.command);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // Python prints this word above an uncaught exception, so finding it means the value was
        // not refused cleanly.
        EXPECT_EQ(r.output.find("Traceback"), std::string::npos) << r.output;
    }
}
