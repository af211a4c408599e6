#include "engine/device/prefs_format.h"

#include <cmath>
#include <limits>

#include "engine/device/json_int32.h"

namespace {

using nlohmann::json;

constexpr double FLOAT_LIMIT = static_cast<double>(std::numeric_limits<float>::max());

std::string Quoted(const std::string& key) { return json(key).dump(-1, ' ', false, json::error_handler_t::replace); }

// One member's value, or an error naming the key and what was wrong with it.
std::string DecodeEntry(const std::string& key, const json& entry, PrefsTable& table) {
    if (!entry.is_object() || entry.size() != 1) {
        return "the value of " + Quoted(key) + " must be an object with one member \"s\", \"i\" or \"f\"";
    }
    // Through the object's own iterator: a binding to *items().begin() would outlive its proxy.
    const auto member = entry.begin();
    const std::string& type = member.key();
    const json& value = member.value();
    if (type == "s") {
        if (!value.is_string()) return "the \"s\" value of " + Quoted(key) + " must be a string";
        table.emplace(key, value.get<std::string>());
    } else if (type == "i") {
        if (!value.is_number_integer()) return "the \"i\" value of " + Quoted(key) + " must be a whole number";
        const std::optional<int32_t> number = JsonInt32(value);
        if (!number) return "the \"i\" value of " + Quoted(key) + " does not fit in 32 bits";
        table.emplace(key, *number);
    } else if (type == "f") {
        if (!value.is_number()) return "the \"f\" value of " + Quoted(key) + " must be a number";
        // Out of a float's range it would become infinite, which the next save could not write.
        const double number = value.get<double>();
        if (!(std::fabs(number) <= FLOAT_LIMIT)) return "the \"f\" value of " + Quoted(key) + " is out of a float's range";
        table.emplace(key, static_cast<float>(number));
    } else {
        return "the value of " + Quoted(key) + " has the unknown type " + Quoted(type) + " (expected \"s\", \"i\" or \"f\")";
    }
    return "";
}

}  // namespace

std::string EncodePrefs(const PrefsTable& table) {
    json out = json::object();
    for (const auto& [key, value] : table) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            out[key] = {{"s", *s}};
        } else if (const auto* i = std::get_if<int32_t>(&value)) {
            out[key] = {{"i", *i}};
        } else {
            // A float always carries a decimal point or an exponent, so it is never mistaken
            // for an integer by a reader that guesses; non-finite values cannot be written.
            const float f = std::get<float>(value);
            out[key] = {{"f", std::isfinite(f) ? static_cast<double>(f) : 0.0}};
        }
    }
    // Text that is not valid UTF-8 cannot be written as JSON; the replacement keeps the file readable.
    return out.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

PrefsDecodeResult DecodePrefs(std::string_view text) {
    PrefsDecodeResult result;
    const json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        result.error = "it is not valid JSON";
        return result;
    }
    if (!parsed.is_object()) {
        result.error = "it must be a JSON object of keys, found a " + std::string(parsed.type_name());
        return result;
    }
    for (auto member = parsed.begin(); member != parsed.end(); ++member) {
        if (std::string problem = DecodeEntry(member.key(), member.value(), result.table); !problem.empty()) {
            result.dropped.push_back(std::move(problem));
        }
    }
    return result;
}
