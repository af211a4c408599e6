/*
 * Converts a save table to the text of one bucket entry and back. Encode dumps the table as JSON,
 * compresses it, turns it into Base64 and wraps it in an outer JSON object. Decode undoes these
 * steps in reverse and turns the failure of any of them into an error for the whole entry. The
 * table itself is read member by member in DecodeTable, where a bad value only adds a line to
 * dropped.
 */
#include "core/save/bucket_entry.h"

#include <cmath>

#include "core/save/base64.h"
#include "core/save/gzip.h"
#include "engine/device/json_int32.h"

namespace QVCore::BucketEntry {
namespace {

using nlohmann::json;

constexpr const char* KEY_VERSION = "version";
constexpr const char* KEY_DATA = "data";
constexpr const char* KEY_COMPRESSED = "compressed";

// Writes compact JSON on one line. With the replace handler, a string that is not valid UTF-8 gets
// replacement characters; the default handler would throw.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Widening a float to double is exact, and the dump writes 3.0f as 3.0, not 3, so DecodeValue sees
// a float again and not an integer.
json EncodeValue(const SaveValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return std::get<std::vector<std::string>>(value);
}

// One member of a table, or an error naming the key.
std::string DecodeValue(const std::string& key, const json& value, SaveTable& table) {
    // An empty answer means success. A value enters the table only just before such an answer, so
    // a refused one leaves no trace there.
    switch (value.type()) {
        case json::value_t::number_float: {
            const double d = value.get<double>();
            // The test comes after narrowing: 1e39 is a finite double but becomes infinite as a
            // float.
            if (!std::isfinite(static_cast<float>(d))) return "the value of " + Dump(key) + " is out of a float's range";
            table.emplace(key, static_cast<float>(d));
            return "";
        }
        // The parser gives numbers without a minus sign the unsigned type and negative ones the
        // signed type, so both cases are needed.
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            const std::optional<int32_t> number = JsonInt32(value);
            if (!number) return "the integer " + Dump(value) + " of " + Dump(key) + " does not fit in 32 bits";
            table.emplace(key, *number);
            return "";
        }
        // A save value has no boolean type; true becomes the integer 1 and false 0, the form
        // SetBoolInternal writes.
        case json::value_t::boolean:
            table.emplace(key, value.get<bool>() ? 1 : 0);
            return "";
        case json::value_t::string:
            table.emplace(key, value.get<std::string>());
            return "";
        case json::value_t::array: {
            std::vector<std::string> list;
            for (const json& item : value) {
                // A single item that is not a string costs the whole list, because the list is
                // added only after the loop.
                if (!item.is_string()) return "the list " + Dump(key) + " holds a " + item.type_name() + ", not only strings";
                list.push_back(item.get<std::string>());
            }
            table.emplace(key, std::move(list));
            return "";
        }
        default:
            return "the value of " + Dump(key) + " is a " + value.type_name() + ", which no save value can be";
    }
}

Decoded DecodeTable(const json& object) {
    Decoded result;
    if (!object.is_object()) {
        result.error = std::string("the table is a JSON ") + object.type_name() + ", not an object";
        return result;
    }
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (std::string problem = DecodeValue(member.key(), member.value(), result.table); !problem.empty()) {
            result.dropped.push_back(std::move(problem));
        }
    }
    return result;
}

Decoded Failed(std::string error) {
    Decoded result;
    result.error = std::move(error);
    return result;
}

}  // namespace

std::string Encode(const SaveTable& table, std::string_view version) {
    // Starts as an object on purpose: a default json is null, so an empty table would be dumped as
    // null and refused by DecodeTable.
    json data = json::object();
    for (const auto& [key, value] : table) data[key] = EncodeValue(value);
    const json entry = {
        {KEY_VERSION, std::string(version)},
        {KEY_COMPRESSED, true},
        {KEY_DATA, Base64::Encode(Gzip::Compress(Dump(data)))},
    };
    return Dump(entry);
}

Decoded Decode(std::string_view text) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value, tested
    // on the next line.
    const json entry = json::parse(text.begin(), text.end(), nullptr, false);
    if (entry.is_discarded()) return Failed("the entry is not valid JSON");
    if (!entry.is_object()) return Failed(std::string("the entry is a JSON ") + entry.type_name() + ", not an object");
    const auto compressed = entry.find(KEY_COMPRESSED);
    if (compressed != entry.end() && !compressed->is_boolean()) {
        return Failed("\"compressed\" must be true or false, found " + Dump(*compressed));
    }
    if (compressed == entry.end() || *compressed != true) return DecodeTable(entry);

    const auto data = entry.find(KEY_DATA);
    if (data == entry.end() || !data->is_string()) return Failed("a compressed entry needs its \"data\" as a string");
    std::string error;
    const std::optional<std::string> packed = Base64::Decode(data->get_ref<const std::string&>(), error);
    if (!packed) return Failed(error);
    const std::optional<std::string> unpacked = Gzip::Decompress(*packed, error);
    if (!unpacked) return Failed(error);
    const json table = json::parse(*unpacked, nullptr, false);
    // The parser also rejects invalid UTF-8. JSON that is valid but not an object gets past this
    // test and is refused by DecodeTable.
    if (table.is_discarded()) return Failed("the unpacked table is not valid UTF-8 JSON");
    Decoded result = DecodeTable(table);
    // Set after DecodeTable, which builds a fresh result with the flag off. LoadFromDisk reads the
    // flag to decide whether the entry must be rewritten.
    result.compressed = true;
    return result;
}

}  // namespace QVCore::BucketEntry
