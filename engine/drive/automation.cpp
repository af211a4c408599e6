/*
 * Keeps one process-wide registry through which other code offers state sections, named commands
 * and a control finder to a driver that speaks JSON. It also builds the replies, which are either
 * an immediate answer or a task to finish later. The field readers check a command's arguments and
 * turn a bad one into an error text instead of an exception.
 */
#include "engine/drive/automation.h"

#include <map>
#include <vector>

namespace {

struct Registry {
    std::vector<std::pair<Automation::Token, Automation::StateSection>> sections;
    std::map<std::string, Automation::Command, std::less<>> commands;
    Automation::ControlFinder finder;
    Automation::Token next = 0;
};

// Built on first use, so code that registers during static initialisation in another source file
// finds it ready.
Registry& TheRegistry() {
    static Registry s_registry;
    return s_registry;
}

// Starts each field error: a command whose "cmd" is "tap" gives tap: "x", and one without a text
// "cmd" gives command: "x".
std::string Where(const nlohmann::json& command, const char* field) {
    std::string name = command.contains("cmd") && command["cmd"].is_string() ? command["cmd"].get<std::string>() : "command";
    return name + ": \"" + field + "\"";
}

}  // namespace

DriverReply DriverReply::Ok(nlohmann::json fields) {
    DriverReply reply;
    reply.answer = std::move(fields);
    // Set last, so it overrides any "ok" among the fields. The fields must be an object or null,
    // which becomes an object here; other JSON types make the library throw.
    reply.answer["ok"] = true;
    return reply;
}

DriverReply DriverReply::Fail(std::string error) {
    DriverReply reply;
    reply.answer = {{"ok", false}, {"error", std::move(error)}};
    return reply;
}

DriverReply DriverReply::Later(std::unique_ptr<DriverTask> task) {
    DriverReply reply;
    reply.task = std::move(task);
    return reply;
}

namespace Automation {

Token AddStateSection(StateSection section) {
    Registry& r = TheRegistry();
    // Raised before use, so the first token is 1 and 0 never names a section. Removing a section
    // does not free its number.
    r.sections.emplace_back(++r.next, std::move(section));
    return r.next;
}

void RemoveStateSection(Token token) {
    std::erase_if(TheRegistry().sections, [&](const auto& entry) { return entry.first == token; });
}

void FillState(nlohmann::json& state) {
    // A section may remove itself while filling; walk a copy.
    const auto sections = TheRegistry().sections;
    // Sections run in the order they were added. One added during this walk is not in the copy and
    // first runs at the next fill.
    for (const auto& entry : sections) entry.second(state);
}

void SetCommand(const std::string& name, Command command) { TheRegistry().commands[name] = std::move(command); }
void RemoveCommand(const std::string& name) { TheRegistry().commands.erase(name); }

const Command* FindCommand(std::string_view name) {
    auto& commands = TheRegistry().commands;
    auto it = commands.find(name);
    // The pointer leads into the registry and lasts until that command is removed; setting the
    // same name again replaces the function behind it.
    return it == commands.end() ? nullptr : &it->second;
}

void SetControlFinder(ControlFinder finder) { TheRegistry().finder = std::move(finder); }

std::optional<ScreenRect> FindControl(std::string_view name) {
    const ControlFinder& finder = TheRegistry().finder;
    return finder ? finder(name) : std::nullopt;
}

namespace {

// One reader for every field type: present, of the right JSON type, or an error naming both.
template <class T, class IsType>
std::optional<T> ReadField(const nlohmann::json& command, const char* field, std::string& error, IsType isType,
                           const char* expected) {
    // A command that is not a JSON object contains no fields, so it ends here as a missing field.
    if (!command.contains(field)) {
        error = Where(command, field) + " is missing";
        return std::nullopt;
    }
    const nlohmann::json& value = command[field];
    // Tested before the conversion below, since the library throws when asked for a value of an
    // unrelated type.
    if (!isType(value)) {
        error = Where(command, field) + " must be " + expected + ", found " + value.dump();
        return std::nullopt;
    }
    return value.get<T>();
}

}  // namespace

std::optional<int64_t> ReadInt(const nlohmann::json& command, const char* field, int64_t low, int64_t high,
                               std::string& error) {
    // Compared as sent: a number past the signed range must not wrap round into it.
    const auto inRange = [low, high](const nlohmann::json& v) {
        // From 0 to 10, the value 18446744073709551615 would turn into -1 if made signed first;
        // compared unsigned, it is simply above 10. A negative upper limit rules out every
        // unsigned value, and a lower limit of 0 or less needs no test, which also avoids casting
        // a negative limit to a huge number.
        if (v.is_number_unsigned()) return high >= 0 && v.get<uint64_t>() <= static_cast<uint64_t>(high) &&
                                           (low <= 0 || v.get<uint64_t>() >= static_cast<uint64_t>(low));
        return v.get<int64_t>() >= low && v.get<int64_t>() <= high;
    };
    std::optional<int64_t> value = ReadField<int64_t>(
        command, field, error, [](const nlohmann::json& v) { return v.is_number_integer(); }, "a whole number");
    // Looks at the field in the command again, not at the converted value, which may already have
    // wrapped.
    if (value && !inRange(command[field])) {
        error = Where(command, field) + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                ", found " + command[field].dump();
        return std::nullopt;
    }
    return value;
}

// Whole numbers pass too, so 3 is read as 3.0.
std::optional<double> ReadNumber(const nlohmann::json& command, const char* field, std::string& error) {
    return ReadField<double>(command, field, error, [](const nlohmann::json& v) { return v.is_number(); }, "a number");
}

std::optional<std::string> ReadString(const nlohmann::json& command, const char* field, std::string& error) {
    return ReadField<std::string>(command, field, error, [](const nlohmann::json& v) { return v.is_string(); },
                                  "a string");
}

}  // namespace Automation
