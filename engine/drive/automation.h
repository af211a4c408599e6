// Automation: the public registry behind the --drive protocol. Systems add their own `state`
// sections and commands here (a component adds in Init or Awake and removes in OnDestroy), so the
// driver itself knows only the foundation's commands. Section and command names are a contract
// with the end-to-end tests, the autoplay bot and the benchmarks: extend them, never change a
// field's meaning.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// A command that takes more than one frame: the driver calls BeforeFrame before each frame and
// AfterFrame after it, until AfterFrame fills in the answer and returns true.
class DriverTask {
public:
    virtual ~DriverTask() = default;
    virtual void BeforeFrame() {}
    virtual bool AfterFrame(nlohmann::json& answer) = 0;
};

struct DriverReply {
    nlohmann::json answer;                 // used when task is empty
    std::unique_ptr<DriverTask> task;

    static DriverReply Ok(nlohmann::json fields = nlohmann::json::object());
    static DriverReply Fail(std::string error);
    static DriverReply Later(std::unique_ptr<DriverTask> task);
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;   // pixels, origin bottom-left
};

namespace Automation {

using Token = uint64_t;
using StateSection = std::function<void(nlohmann::json& state)>;
using Command = std::function<DriverReply(const nlohmann::json& command)>;
using ControlFinder = std::function<std::optional<ScreenRect>(std::string_view name)>;

Token AddStateSection(StateSection section);
void RemoveStateSection(Token token);
void FillState(nlohmann::json& state);

// A later registration under the same name replaces the earlier one (the renderer replaces the
// foundation's "screenshot", for example).
void SetCommand(const std::string& name, Command command);
void RemoveCommand(const std::string& name);
const Command* FindCommand(std::string_view name);

void SetControlFinder(ControlFinder finder);
std::optional<ScreenRect> FindControl(std::string_view name);

// Field readers for command handlers: each returns the value or sets error to a message that names
// the command and the field. A whole number out of [low, high] is refused quoting it as it was sent.
std::optional<int64_t> ReadInt(const nlohmann::json& command, const char* field, int64_t low, int64_t high,
                               std::string& error);
std::optional<double> ReadNumber(const nlohmann::json& command, const char* field, std::string& error);
std::optional<std::string> ReadString(const nlohmann::json& command, const char* field, std::string& error);

}  // namespace Automation
