// Driver: runs the --drive protocol, one JSON command per line in, one JSON answer per line out.
// It works the same headless and in a window: the main loop hands it lines while it is idle and
// calls BeforeFrame/AfterFrame around every frame, and a command that spans frames (step, draw,
// press) answers after the frame that finishes it. A bad line is answered with ok:false and an
// error naming what was wrong; the game carries on.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/drive/automation.h"

class Application;

class Driver {
public:
    explicit Driver(Application& app);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Starts the command on this line; returns its answer at once unless it runs over frames.
    std::optional<std::string> Begin(std::string_view line);
    bool Busy() const { return m_task != nullptr; }
    void BeforeFrame();
    std::optional<std::string> AfterFrame();   // the answer of the command that just finished

private:
    void RegisterBuiltIns();
    DriverReply Execute(std::string_view line);

    Application& m_app;
    std::unique_ptr<DriverTask> m_task;
};
