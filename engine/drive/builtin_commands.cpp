/*
 * Turns driver commands into replies. Each handler checks its JSON fields first and returns a
 * failure naming the bad one; otherwise it either answers at once or hands back a task that the
 * driver steps around each frame. Pointer and back-key commands go through the Input queue, so the
 * game sees them when the next frame applies that queue, as it would real input.
 * RegisterBuiltInCommands puts the handlers in the Automation registry, with a pointer to the
 * Application where one is needed.
 */
#include "engine/drive/builtin_commands.h"

#include <vector>

#include "engine/base/display.h"
#include "engine/base/utc_clock.h"
#include "engine/device/prefs_store.h"
#include "engine/drive/automation.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"

namespace {

constexpr int64_t MAX_STEP_FRAMES = 100'000'000;
// The last second of the year 9999: far enough for any test of time away, and near enough that the
// clock's milliseconds fit in 64 bits.
constexpr int64_t MAX_EPOCH = 253'402'300'799;

// Reads the clock at the moment of the call, so a task that calls it from AfterFrame reports the
// frame that has just finished.
nlohmann::json FrameAndTime(Application& app) {
    const GameClock& clock = app.GetScene().Clock();
    return {{"frame", clock.FrameCount()}, {"time", clock.Time()}};
}

class StepTask final : public DriverTask {
public:
    StepTask(Application& app, int64_t frames) : m_app(app), m_left(frames) {}
    bool AfterFrame(nlohmann::json& answer) override {
        // Counts down once per finished frame: with 3 frames m_left goes 2, 1, 0 and the third
        // call answers. A count of 0 would still cost one frame here, which is why Step answers
        // that case itself.
        if (--m_left > 0) return false;
        answer = FrameAndTime(m_app);
        return true;
    }

private:
    Application& m_app;
    int64_t m_left;
};

// Feeds one pointer event before each frame, then answers after the frame that handled the last.
class PointerScriptTask final : public DriverTask {
public:
    PointerScriptTask(Application& app, std::vector<PointerEvent> events) : m_app(app), m_events(std::move(events)) {}
    // There is no bounds check: this relies on a non-empty script and on the driver dropping the
    // task once AfterFrame returns true. Feeding one event per frame keeps a press and its release
    // apart; applied in the same frame, they would leave the pointer not held when gameplay looks.
    void BeforeFrame() override { Input::Instance().Queue(m_events[m_next++]); }
    bool AfterFrame(nlohmann::json& answer) override {
        // m_next already counts the event fed before this frame, so a press of two events goes on
        // after the first frame (1 < 2) and answers after the second.
        if (m_next < m_events.size()) return false;
        answer = FrameAndTime(m_app);
        return true;
    }

private:
    Application& m_app;
    std::vector<PointerEvent> m_events;
    size_t m_next = 0;
};

std::optional<Vec2> ReadPoint(const nlohmann::json& value) {
    // The size is checked before the elements are touched, because indexing a const JSON array out
    // of range is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
    return Vec2(value[0].get<float>(), value[1].get<float>());
}

DriverReply Step(Application& app, const nlohmann::json& command) {
    std::string error;
    auto frames = Automation::ReadInt(command, "frames", 0, MAX_STEP_FRAMES, error);
    if (!frames) return DriverReply::Fail(error);
    // Zero frames is a valid request: it reports the current frame and time without running
    // anything.
    if (*frames == 0) return DriverReply::Ok(FrameAndTime(app));
    return DriverReply::Later(std::make_unique<StepTask>(app, *frames));
}

DriverReply Pointer(const nlohmann::json& command) {
    std::string error;
    auto phase = Automation::ReadString(command, "phase", error);
    if (!phase) return DriverReply::Fail(error);
    PointerEvent event;
    if (*phase == "down") {
        event.phase = PointerPhase::Down;
    } else if (*phase == "move") {
        event.phase = PointerPhase::Move;
    } else if (*phase == "up") {
        event.phase = PointerPhase::Up;
    } else {
        return DriverReply::Fail("pointer: \"phase\" must be \"down\", \"move\" or \"up\", found \"" + *phase + "\"");
    }
    auto x = Automation::ReadNumber(command, "x", error);
    if (!x) return DriverReply::Fail(error);
    auto y = Automation::ReadNumber(command, "y", error);
    if (!y) return DriverReply::Fail(error);
    event.position = Vec2(static_cast<float>(*x), static_cast<float>(*y));
    // Only queues the event and answers before any frame has run. A down and an up sent with no
    // step between them are therefore folded into the same frame. The finger stays 0, the primary
    // pointer.
    Input::Instance().Queue(event);
    return DriverReply::Ok();
}

DriverReply Draw(Application& app, const nlohmann::json& command) {
    // This test must come before the lookup below: operator[] on a const JSON object does not
    // insert a missing key, and asking for one is undefined.
    if (!command.contains("points")) return DriverReply::Fail("draw: \"points\" is missing");
    const nlohmann::json& points = command["points"];
    if (!points.is_array() || points.empty()) return DriverReply::Fail("draw: \"points\" must be a non-empty array of [x, y]");
    std::vector<PointerEvent> events;
    for (size_t i = 0; i < points.size(); ++i) {
        auto point = ReadPoint(points[i]);
        // Events are collected locally until every point has been read, so a bad point in the
        // middle refuses the whole stroke and leaves nothing in the input queue.
        if (!point) return DriverReply::Fail("draw: points[" + std::to_string(i) + "] must be [x, y], found " + points[i].dump());
        events.push_back({i == 0 ? PointerPhase::Down : PointerPhase::Move, *point, 0});
    }
    // The release repeats the last position, so it adds no movement. Points [0, 0] and [5, 5]
    // become Down, Move, Up and take three frames; a single point becomes Down, Up and takes two.
    events.push_back({PointerPhase::Up, events.back().position, 0});
    return DriverReply::Later(std::make_unique<PointerScriptTask>(app, std::move(events)));
}

DriverReply Press(Application& app, const nlohmann::json& command) {
    std::string error;
    auto name = Automation::ReadString(command, "control", error);
    if (!name) return DriverReply::Fail(error);
    auto rect = Automation::FindControl(*name);
    if (!rect) return DriverReply::Fail("press: no visible control named \"" + *name + "\"");
    // The centre is worked out once, when the command arrives: x = 100 and w = 40 give 120. Both
    // events use it, so a control that moves between the two frames is not followed.
    const Vec2 centre(rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f);
    std::vector<PointerEvent> events{{PointerPhase::Down, centre, 0}, {PointerPhase::Up, centre, 0}};
    return DriverReply::Later(std::make_unique<PointerScriptTask>(app, std::move(events)));
}

DriverReply Key(const nlohmann::json& command) {
    std::string error;
    auto name = Automation::ReadString(command, "name", error);
    if (!name) return DriverReply::Fail(error);
    if (*name != "back") return DriverReply::Fail("key: \"name\" must be \"back\", found \"" + *name + "\"");
    Input::Instance().QueueBackKey();
    return DriverReply::Ok();
}

DriverReply State(Application& app) {
    // Frame, time and screen are filled in first and the registered sections then write into the
    // same object, so a section that reuses one of these keys would overwrite it.
    nlohmann::json state = FrameAndTime(app);
    state["screen"] = {{"w", Display::Width()}, {"h", Display::Height()}};
    Automation::FillState(state);
    return DriverReply::Ok(std::move(state));
}

DriverReply Clock(const nlohmann::json& command) {
    std::string error;
    // The lower bound of 0 refuses times before 1970.
    auto epoch = Automation::ReadInt(command, "epoch", 0, MAX_EPOCH, error);
    if (!epoch) return DriverReply::Fail(error);
    UtcClock::Override(*epoch);
    return DriverReply::Ok({{"epoch", *epoch}});
}

// A command that saves answers once the save is on the disk; one that did not reach it is not a
// save, so the answer says why instead of ok.
DriverReply Saved(const char* command) {
    PrefsStore* store = PrefsStore::Current();
    // With no current store there is nothing to wait for, and the command still answers ok.
    if (store && !store->WaitForWrites()) return DriverReply::Fail(std::string(command) + ": " + store->SaveError());
    return DriverReply::Ok();
}

}  // namespace

void RegisterBuiltInCommands(Application& app) {
    // The registry keeps these lambdas after this function returns, so the Application must live
    // for as long as the commands can be called.
    Application* a = &app;
    Automation::SetCommand("step", [a](const nlohmann::json& c) { return Step(*a, c); });
    Automation::SetCommand("pointer", [](const nlohmann::json& c) { return Pointer(c); });
    Automation::SetCommand("draw", [a](const nlohmann::json& c) { return Draw(*a, c); });
    Automation::SetCommand("press", [a](const nlohmann::json& c) { return Press(*a, c); });
    Automation::SetCommand("key", [](const nlohmann::json& c) { return Key(c); });
    Automation::SetCommand("state", [a](const nlohmann::json&) { return State(*a); });
    Automation::SetCommand("save", [a](const nlohmann::json&) {
        // Save comes before the wait in Saved, so that the wait covers the writes it starts.
        a->Save();
        return Saved("save");
    });
    Automation::SetCommand("background", [a](const nlohmann::json&) {
        a->SetInBackground(true);
        // The answer comes once the save this makes is on the disk, so that a driver may kill the
        // game next, as a phone may stop it in the background.
        return Saved("background");
    });
    Automation::SetCommand("foreground", [a](const nlohmann::json&) {
        a->SetInBackground(false);
        return DriverReply::Ok();
    });
    Automation::SetCommand("quit", [a](const nlohmann::json&) {
        a->Quit();
        return Saved("quit");
    });
    Automation::SetCommand("clock", [](const nlohmann::json& c) { return Clock(c); });
    // Registering a handler that only fails gives the driver an explanation instead of the
    // "unknown command" error.
    Automation::SetCommand("screenshot", [](const nlohmann::json&) {
        return DriverReply::Fail("screenshot: this run draws nothing (headless); run with a window or SDL_VIDEODRIVER=offscreen");
    });
}
