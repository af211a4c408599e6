/*
 * Talks to a running game through --drive, where each command is a line of JSON and the answer
 * carries "ok", plus an "error" text when the command is refused. The fixture tests step frames,
 * send bad lines and walk through the save and quit commands, using the frame counter to tell how
 * far the game has moved. The plain tests run the game to its end and judge it by exit status,
 * stdout and stderr.
 */
#include <gtest/gtest.h>

#include "tests/support/driver_process.h"

using nlohmann::json;

namespace {
// GoogleTest builds a new fixture for each test, so each one starts at frame 0 in its own folder.
// The order of the members matters: game's arguments use dataDir, which must be initialised first.
struct DriverTest : testing::Test {
    std::string dataDir = MakeTempDir("sf-driver");
    DriverProcess game{{"--headless", "--drive", "--seed", "1", "--data-dir", dataDir}};
};
}  // namespace

TEST_F(DriverTest, StepsFramesAndReportsState) {
    json state = game.Send({{"cmd", "state"}});
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["frame"], 0);
    EXPECT_EQ(state["screen"]["w"], 720);
    EXPECT_EQ(state["screen"]["h"], 1280);

    json step = game.Send({{"cmd", "step"}, {"frames", 60}});
    EXPECT_EQ(step["ok"], true);
    EXPECT_EQ(step["frame"], 60);
    // Sixty frames make one second, so a frame is 1/60 s; the tolerance leaves room for rounding.
    EXPECT_NEAR(step["time"].get<double>(), 1.0, 1e-4);

    // A stroke of n points takes n + 1 frames, so these three points move the counter from 60 to
    // 64.
    json draw = game.Send({{"cmd", "draw"}, {"points", {{10, 10}, {20, 20}, {30, 30}}}});
    EXPECT_EQ(draw["ok"], true);
    EXPECT_EQ(draw["frame"], 64) << "down, two moves and the up: one frame each";
}

TEST_F(DriverTest, BadCommandsAreAnsweredAndTheGameGoesOn) {
    struct Case { std::string line; std::string error; };
    // The extreme numbers guard the range checks against wrapping: 18446744073709551615 forced
    // into a signed 64-bit integer would become -1 and be reported as such. The 20000 brackets are
    // balanced and so valid JSON, which leaves depth as the only ground for refusal; the last case
    // puts the nesting inside an otherwise normal command.
    const Case cases[] = {
        {"this is not json", "bad JSON: the line is not a JSON document"},
        {"[1,2]", "a command must be a JSON object, found [1,2]"},
        {R"({"frames":3})", "missing field \"cmd\""},
        {R"({"cmd":7})", "\"cmd\" must be a string, found 7"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"step"})", "step: \"frames\" is missing"},
        {R"({"cmd":"step","frames":"ten"})", "step: \"frames\" must be a whole number, found \"ten\""},
        {R"({"cmd":"step","frames":-1})", "step: \"frames\" must be from 0 to 100000000, found -1"},
        {R"({"cmd":"step","frames":18446744073709551615})",
         "step: \"frames\" must be from 0 to 100000000, found 18446744073709551615"},
        {R"({"cmd":"step","frames":-9223372036854775808})",
         "step: \"frames\" must be from 0 to 100000000, found -9223372036854775808"},
        {R"({"cmd":"pointer","phase":"hover","x":1,"y":1})",
         "pointer: \"phase\" must be \"down\", \"move\" or \"up\", found \"hover\""},
        {R"({"cmd":"pointer","phase":"down","x":1})", "pointer: \"y\" is missing"},
        {R"({"cmd":"draw","points":[]})", "draw: \"points\" must be a non-empty array of [x, y]"},
        {R"({"cmd":"draw","points":[[1,2],[3]]})", "draw: points[1] must be [x, y], found [3]"},
        {R"({"cmd":"press","control":"Nothing"})", "press: no visible control named \"Nothing\""},
        {R"({"cmd":"key","name":"home"})", "key: \"name\" must be \"back\", found \"home\""},
        {R"({"cmd":"clock"})", "clock: \"epoch\" is missing"},
        {R"({"cmd":"clock","epoch":-1})", "clock: \"epoch\" must be from 0 to 253402300799, found -1"},
        {R"({"cmd":"clock","epoch":9223372036854775808})",
         "clock: \"epoch\" must be from 0 to 253402300799, found 9223372036854775808"},
        {R"({"cmd":"clock","epoch":9220000000000000})",
         "clock: \"epoch\" must be from 0 to 253402300799, found 9220000000000000"},
        {std::string(20000, '[') + std::string(20000, ']'), "a command may nest arrays and objects 32 levels deep at most"},
        {R"({"cmd":"draw","points":)" + std::string(40, '[') + std::string(40, ']') + "}",
         "a command may nest arrays and objects 32 levels deep at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // SendRaw passes the text as it stands, which Send could not do for a line that is not
        // JSON at all.
        json answer = json::parse(game.SendRaw(c.line));
        EXPECT_EQ(answer["ok"], false);
        EXPECT_EQ(answer["error"], c.error);
    }
    // The counter was at 0 before the cases, so reading 1 here proves that no refused command ran
    // a frame. That includes the draw whose first point was good and whose second was not.
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 1}})["frame"], 1);
}

TEST_F(DriverTest, LifecycleCommandsAndQuit) {
    for (const char* cmd : {"save", "background", "foreground", "key"}) {
        json command = {{"cmd", cmd}};
        // Of these commands "key" is the one that needs another field, and "back" is the one name
        // it accepts.
        if (std::string(cmd) == "key") command["name"] = "back";
        EXPECT_EQ(game.Send(command)["ok"], true) << cmd;
    }
    EXPECT_EQ(game.Send({{"cmd", "clock"}, {"epoch", 1700000000}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "clock"}, {"epoch", 253402300799}})["ok"], true) << "the last second of 9999";
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST(DriverProcessEnd, EndOfInputQuits) {
    // The input holds one step and no quit, so the exit with status 0 has to come from the input
    // ending. Parsing the whole of stdout as one document also shows that there was just one
    // answer.
    const ProcessResult r = RunGame({"--headless", "--drive", "--data-dir", MakeTempDir("sf-eof")},
                                    "{\"cmd\":\"step\",\"frames\":2}\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(json::parse(r.out)["frame"], 2);
}

TEST(CommandLine, WrongValuesExitWithStatusTwo) {
    struct Case { std::vector<std::string> args; const char* message; };
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames: expected a whole number"},
        {{"--no-such-option"}, "unknown option \"--no-such-option\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2);
        // Here the message may stand anywhere in stderr; the full text is not compared.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CommandLine, HeadlessRunEndsByItselfAndMakesTheDataFolder) {
    // Two levels of this path do not exist, so the run can end with status 0 only if missing
    // parent folders are no obstacle.
    const std::string dir = MakeTempDir("sf-run") + "/nested/data";
    const ProcessResult r = RunGame({"--headless", "--frames", "30", "--data-dir", dir});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.empty()) << "stdout belongs to the driver";
    const ProcessResult v = RunGame({"--version"});
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the program's name.
    EXPECT_EQ(v.out.rfind("strokeforge ", 0), 0u);
}
