// The window build end to end, under SDL_VIDEODRIVER=offscreen: screenshots from the command line
// and from the driver, and what a failed write says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <stb_image.h>

#include "tests/support/driver_process.h"

using nlohmann::json;

namespace {

// Distinct colours in a coarse sample of the picture: a lit scene has many, a blank frame one.
size_t ColoursIn(const std::string& path, int& width, int& height) {
    int channels = 0;
    // The last argument forces three bytes a pixel whatever the file holds, which the offset below
    // relies on. The width and height go back to the caller, so tests check them only after this
    // call.
    uint8_t* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    // A missing or unreadable picture counts as 0 colours and so fails any "greater than" check.
    if (!data) return 0;
    std::set<uint32_t> colours;
    // Every 16th pixel both ways: a 720x1280 picture gives 45 x 80 = 3600 samples, a 180x320 one
    // 12 x 20 = 240.
    for (int y = 0; y < height; y += 16) {
        for (int x = 0; x < width; x += 16) {
            const uint8_t* p = data + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            // Keeps the top five bits of each channel, so close shades count as one: 200 and 207
            // both become 25. The three values sit side by side in a 15-bit key.
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    }
    stbi_image_free(data);
    return colours.size();
}

// Unsets these environment variables for the life of the object and puts them back after.
class WithoutEnvironment {
public:
    explicit WithoutEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An empty optional marks a variable that was not set. Names must not repeat: a second
            // pass would find the variable gone and overwrite the saved value.
            m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
    }
    ~WithoutEnvironment() {
        for (const auto& [name, value] : m_saved) {
            // A variable that was unset at the start is left unset rather than set to an empty
            // string.
            if (value) setenv(name.c_str(), value->c_str(), 1);
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

}  // namespace

// SDL falls back to its offscreen driver where there is no display; a window run must not play
// on unseen, but say why and go on headless (a screenshot, which needs the window, fails).
TEST(WindowRun, WithNoDisplayAndNoDriverAskedForItSaysWhyAndRunsHeadless) {
    // This has to be a named object: a temporary would put the variables back at the end of the
    // statement, before the game starts. SDL_VIDEODRIVER is among them because a driver asked for
    // by name would be used without a display.
    const WithoutEnvironment noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const std::string dir = MakeTempDir("sf-no-display");
    const ProcessResult run = RunGame({"--frames", "3", "--data-dir", dir});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("no display to open a window on"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("running headless"), std::string::npos) << run.err;

    // The same lack of a display is fatal here: a plain run can go on without a window, but a
    // screenshot cannot be taken, so the exit code is 1 and no file appears.
    const ProcessResult shot = RunGame({"--frames", "1", "--screenshot", dir + "/out.png", "--data-dir", dir});
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_NE(shot.err.find("--screenshot: no display to open a window on"), std::string::npos) << shot.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.png"));
}

TEST(WindowRun, ScreenshotOfFrameNThenExit) {
    const std::string dir = MakeTempDir("sf-shot");
    const std::string path = dir + "/out.png";
    const ProcessResult r = RunGame({"--frames", "5", "--screenshot", path, "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("screenshot of frame 5 written to " + path), std::string::npos) << r.err;
    int width = 0, height = 0;
    EXPECT_GT(ColoursIn(path, width, height), 20u) << "the picture shows a scene, not a blank frame";
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1280);

    // Writes over the first picture at the same path, so the new size also shows that the file was
    // replaced. No frame count is given, and the run must still end by itself.
    const ProcessResult small = RunGame({"--window", "180x320", "--screenshot", path, "--data-dir", dir});
    ASSERT_EQ(small.exitCode, 0) << small.err;
    // Called only for the size it reads; the colour count is not used.
    ColoursIn(path, width, height);
    EXPECT_EQ(width, 180) << "--window sets the size (the offscreen driver has no high-DPI scaling)";
    EXPECT_EQ(height, 320);
}

TEST(WindowRun, UnwritableScreenshotFailsWithTheReason) {
    const std::string dir = MakeTempDir("sf-shot-bad");
    // The directory "missing" is never created, so opening the file fails, and the system's own
    // reason must reach the message.
    const ProcessResult r = RunGame({"--frames", "1", "--screenshot", dir + "/missing/out.png", "--data-dir", dir});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("--screenshot: cannot write \"" + dir + "/missing/out.png\": No such file or directory"),
              std::string::npos) << r.err;
}

TEST(WindowRun, DriverScreenshotAnswersAfterTheFileIsWritten) {
    const std::string dir = MakeTempDir("sf-drive-shot");
    DriverProcess game({"--drive", "--window", "180x320", "--data-dir", dir});
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 3}})["ok"], true);
    const std::string path = dir + "/driven.png";
    const json shot = game.Send({{"cmd", "screenshot"}, {"path", path}});
    // The whole object is compared, so an extra or missing field in the answer fails too. Once it
    // has arrived the file can be read at once, with no further step.
    EXPECT_EQ(shot, json({{"ok", true}, {"path", path}}));
    int width = 0, height = 0;
    EXPECT_GT(ColoursIn(path, width, height), 5u);

    struct Case { json command; std::string error; };
    // A path that is absent, one of the wrong type, and one that is well formed but cannot be
    // written.
    const Case cases[] = {
        {{{"cmd", "screenshot"}}, "screenshot: \"path\" is missing"},
        {{{"cmd", "screenshot"}, {"path", 7}}, "screenshot: \"path\" must be a string, found 7"},
        {{{"cmd", "screenshot"}, {"path", dir + "/no/dir.png"}}, "screenshot: cannot write \"" + dir + "/no/dir.png\": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const json answer = game.Send(c.command);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_EQ(answer["error"], c.error);
    }
    // The three refused commands must leave the game running and answering, with its screen still
    // the size given by --window.
    EXPECT_EQ(game.Send({{"cmd", "state"}})["screen"], json({{"w", 180}, {"h", 320}}));
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

// A landscape window shows the portrait game at full height between bars: the game's screen, its
// layout and its pictures are those of a portrait window of that height.
TEST(WindowRun, ALandscapeWindowLetterboxesThePortraitGame) {
    const std::string dir = MakeTempDir("sf-letterbox");
    // Each call runs a game of its own and waits for it to exit before returning, so the two runs
    // never use the shared data directory at the same time.
    const auto screenAndCard = [&dir](const std::string& size) {
        DriverProcess game({"--drive", "--window", size, "--data-dir", dir});
        EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 3}})["ok"], true);
        const json state = game.Send({{"cmd", "state"}});
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
        return state;
    };
    // 405x720 has the same 9:16 shape as 720x1280: 720 * 9 / 16 = 405. In the 1280-wide window
    // that leaves 875 pixels of width to the bars.
    const json portrait = screenAndCard("405x720");
    const json landscape = screenAndCard("1280x720");
    EXPECT_EQ(landscape["screen"], json({{"w", 405}, {"h", 720}}));
    EXPECT_EQ(landscape["drawing_rect"], portrait["drawing_rect"]) << "the drawing card sits as in a portrait window";

    const ProcessResult shot = RunGame({"--window", "1280x720", "--frames", "5", "--screenshot", dir + "/wide.png", "--data-dir", dir});
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    int width = 0, height = 0;
    EXPECT_GT(ColoursIn(dir + "/wide.png", width, height), 20u);
    EXPECT_EQ(width, 405) << "the picture is the game's, without the bars";
    EXPECT_EQ(height, 720);
}

// Without a window the command must be answered with an error that says why, not with a success
// for a file that was never written.
TEST(HeadlessRun, ScreenshotCommandSaysNothingIsDrawn) {
    DriverProcess game({"--headless", "--drive", "--data-dir", MakeTempDir("sf-headless-shot")});
    const json answer = game.Send({{"cmd", "screenshot"}, {"path", "/tmp/never.png"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("draws nothing"), std::string::npos);
}
