/*
 * Parses one line into a command, looks up its handler in the Automation registry and delivers the
 * answer as JSON text. Begin returns the answer directly or keeps the handler's task; BeforeFrame
 * and AfterFrame then drive that task until it finishes.
 */
#include "engine/drive/driver.h"

#include "engine/drive/builtin_commands.h"
#include "engine/scene/application.h"

Driver::Driver(Application& app) : m_app(app) { RegisterBuiltInCommands(app); }
Driver::~Driver() = default;

namespace {

// Commands are a few levels deep. Refusing deeper lines up front matters because error answers
// quote the value they refuse, and writing out a value recurses once per level.
constexpr int MAX_COMMAND_DEPTH = 32;

}  // namespace

DriverReply Driver::Execute(std::string_view line) {
    bool tooDeep = false;
    // The parser calls this as it goes, and returning false discards the value, so tooDeep records
    // why.
    const auto depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > MAX_COMMAND_DEPTH;
        return !tooDeep;
    };
    nlohmann::json command = nlohmann::json::parse(line, depthCheck, false);
    // Tested before is_discarded, since a line refused for its depth may also come back discarded
    // and would be reported as bad JSON.
    if (tooDeep) {
        return DriverReply::Fail("a command may nest arrays and objects " + std::to_string(MAX_COMMAND_DEPTH) +
                                 " levels deep at most");
    }
    if (command.is_discarded()) return DriverReply::Fail("bad JSON: the line is not a JSON document");
    if (!command.is_object()) return DriverReply::Fail("a command must be a JSON object, found " + command.dump());
    if (!command.contains("cmd")) return DriverReply::Fail("missing field \"cmd\"");
    if (!command["cmd"].is_string()) return DriverReply::Fail("\"cmd\" must be a string, found " + command["cmd"].dump());
    const std::string name = command["cmd"].get<std::string>();
    const Automation::Command* handler = Automation::FindCommand(name);
    if (!handler) return DriverReply::Fail("unknown command \"" + name + "\"");
    return (*handler)(command);
}

std::optional<std::string> Driver::Begin(std::string_view line) {
    DriverReply reply = Execute(line);
    if (reply.task) {
        // Call Begin only while not Busy: a new task replaces a running one, whose answer is then
        // lost.
        m_task = std::move(reply.task);
        return std::nullopt;
    }
    // Invalid UTF-8 in an answer is replaced, where the default handler would throw.
    return reply.answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Driver::BeforeFrame() {
    if (m_task) m_task->BeforeFrame();
}

std::optional<std::string> Driver::AfterFrame() {
    if (!m_task) return std::nullopt;
    nlohmann::json answer = nlohmann::json::object();
    if (!m_task->AfterFrame(answer)) return std::nullopt;
    m_task.reset();
    // Tasks need not set "ok"; one that does keeps its own value.
    if (!answer.contains("ok")) answer["ok"] = true;
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
