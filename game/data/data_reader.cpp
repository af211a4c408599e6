/*
 * Parses JSON text and gives checked, typed access to it, throwing a DataFault that carries the
 * path of the faulty value. ParseDataDocument makes the document; DataValue and DataObject then
 * walk it, each extending the path of the one it came from. They point into the document instead
 * of copying it, so it must outlive them. Field hands back a value even for a missing key, and the
 * typed getter called on it raises the fault. Done comes last on each object, since it compares
 * the keys present with the names asked for until then.
 */
#include "game/data/data_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

using nlohmann::json;

namespace {

constexpr size_t MAX_SHOWN_TEXT = 40;

std::string Describe(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return value.empty() ? "an empty array" : "an array";
    // The replace handler substitutes invalid UTF-8. The default one would throw here, and the
    // fault being described would be lost.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > MAX_SHOWN_TEXT) text = text.substr(0, MAX_SHOWN_TEXT) + "...";
    return text;
}

std::string NumberText(double n) {
    // Whole numbers are printed in full, because %g keeps six significant digits and would show
    // 1000000 as 1e+06. The 1e15 limit also keeps the cast to int64_t in range.
    if (n == std::trunc(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<int64_t>(n));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", n);
    return buffer;
}

std::string RangeText(const char* what, DataRange range) {
    // A bound at the far end of double means no bound, so a range from 0 to the largest double
    // reads "of at least 0".
    const bool hasMin = range.min > -std::numeric_limits<double>::max();
    const bool hasMax = range.max < std::numeric_limits<double>::max();
    std::string text = std::string("expected ") + what;
    if (hasMin && hasMax) return text + " from " + NumberText(range.min) + " to " + NumberText(range.max);
    if (hasMin) return text + " of at least " + NumberText(range.min);
    if (hasMax) return text + " of at most " + NumberText(range.max);
    return text;
}

std::string Child(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Letters to change, add or remove to turn one name into the other; names are short.
size_t EditDistance(std::string_view a, std::string_view b) {
    // One row stands in for the full table: after round i, row[j] is the distance between the
    // first i letters of a and the first j of b. It starts as j, the cost of building b from
    // nothing.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The three costs are dropping a letter of a, adding one of b, and keeping or changing
            // a letter. The last needs the previous round's row[j - 1], already overwritten, hence
            // diagonal. "min" to "max" gives 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// One letter off, or the same but for case. Two letters would pair min and max fields.
bool LooksLikeMisspelling(std::string_view key, std::string_view name) {
    auto lower = [](std::string_view text) {
        std::string out(text);
        // Passing a negative char to tolower is undefined, hence the cast to unsigned char.
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    return EditDistance(key, name) <= 1 || lower(key) == lower(name);
}

// Tracks where the parser is, to name a key that appears twice in one object.
class DuplicateKeyCheck {
public:
    // The parser calls this at each step; returning true tells it to keep the value.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: m_frames.push_back(Frame{false, 0, {}, {}}); break;
            case json::parse_event_t::array_start: m_frames.push_back(Frame{true, 0, {}, {}}); break;
            case json::parse_event_t::key: {
                Frame& top = m_frames.back();
                std::string key = parsed.is_string() ? parsed.get<std::string>() : std::string();
                if (!top.keys.insert(key).second) {
                    // The innermost frame's own key is the last one read, so the path is built
                    // from the frames around it. In {"a":[{"x":1,"x":2}]} they give a[0], and the
                    // fault names a[0].x.
                    throw DataFault{Child(PathOfParent(), key), "appears twice in the same object"};
                }
                top.key = std::move(key);
                break;
            }
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The closed frame goes first, so that ElementDone advances the array that held it
                // and not the one that has just ended.
                if (!m_frames.empty()) m_frames.pop_back();
                ElementDone();
                break;
            case json::parse_event_t::value: ElementDone(); break;
        }
        return true;
    }

    // The path of the value being read now: where the parser stopped when it throws.
    std::string PathOfCurrent() const { return PathThrough(m_frames.size()); }

private:
    // An array frame uses only index, the position of the element being read. An object frame uses
    // key, the last one read, and keys, those seen so far.
    struct Frame {
        bool array;
        size_t index;
        std::string key;
        std::set<std::string> keys;
    };

    void ElementDone() {
        if (!m_frames.empty() && m_frames.back().array) ++m_frames.back().index;
    }

    // The path of the innermost object, built from the frames around it.
    std::string PathOfParent() const { return m_frames.empty() ? std::string() : PathThrough(m_frames.size() - 1); }

    std::string PathThrough(size_t frames) const {
        std::string path;
        for (size_t i = 0; i < frames; ++i) {
            const Frame& f = m_frames[i];
            path = f.array ? path + "[" + std::to_string(f.index) + "]" : Child(path, f.key);
        }
        return path;
    }

    std::vector<Frame> m_frames;
};

}  // namespace

nlohmann::json ParseDataDocument(std::string_view text) {
    DuplicateKeyCheck check;
    try {
        // The parser takes its callback by value. Without std::ref it would fill the frames of a
        // copy, and PathOfCurrent below would find none.
        return json::parse(text.begin(), text.end(), std::ref(check));
    } catch (const json::parse_error& e) {
        // Report the place as line and column, counted from the byte the parser stopped at.
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string reason = e.what();
        // Cuts the library's own prefix, which repeats the position; if the pattern is not found,
        // the reason stays whole.
        if (const size_t colon = reason.find(": ", reason.find("parse error")); colon != std::string::npos) {
            reason = reason.substr(colon + 2);
        }
        throw DataFault{"", "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                                ": " + reason};
    } catch (const json::out_of_range&) {
        // The only range the parser checks is a number's: one beyond a double (1e400).
        throw DataFault{check.PathOfCurrent(), "expected a number, found one too large to hold (beyond 1.8e308)"};
    }
}

std::string DataErrorText(std::string_view fileName, const DataFault& fault) {
    std::string text = "error: " + std::string(fileName) + ": ";
    if (!fault.path.empty()) text += fault.path + ": ";
    return text + fault.message;
}

// This throws in every case, so code after a call to it can rely on the check having passed.
void DataValue::Fail(const std::string& message) const { throw DataFault{m_path, message}; }

// Callers test m_value before its type, so ok is simply false for a missing field, and the null
// case is told apart here first. Once this returns, m_value is set and has the expected type, so
// the getters may dereference it.
void DataValue::Expect(bool ok, const char* what) const {
    if (!m_value) {
        const std::string hint = m_nearMiss.empty() ? "" : " (is \"" + m_nearMiss + "\" a misspelling of it?)";
        Fail(std::string("missing; expected ") + what + hint);
    }
    if (!ok) Fail(std::string("expected ") + what + ", found " + Describe(*m_value));
}

bool DataValue::Bool() const {
    Expect(m_value && m_value->is_boolean(), "true or false");
    return m_value->get<bool>();
}

float DataValue::Float(DataRange range) const {
    Expect(m_value && m_value->is_number(), "a number");
    const double n = m_value->get<double>();
    // The comparison is negated so that a NaN would fail it too. The second test catches numbers
    // that fit a double but not a float, such as 1e39.
    if (!(n >= range.min && n <= range.max) || !std::isfinite(static_cast<float>(n))) {
        Fail(RangeText("a number", range) + ", found " + Describe(*m_value));
    }
    return static_cast<float>(n);
}

int64_t DataValue::WholeNumber(DataRange range) const {
    // A number written with a decimal point, even 5.0, is stored as floating point and refused
    // here.
    Expect(m_value && (m_value->is_number_integer()), "a whole number");
    // The parser stores large positive numbers as unsigned. From 9223372036854775808 on, a plain
    // conversion to int64_t would turn negative and could slip under range.max.
    const bool tooBig = m_value->is_number_unsigned() && m_value->get<uint64_t>() > uint64_t(INT64_MAX);
    const int64_t n = tooBig ? INT64_MAX : m_value->get<int64_t>();
    if (tooBig || static_cast<double>(n) < range.min || static_cast<double>(n) > range.max) {
        Fail(RangeText("a whole number", range) + ", found " + Describe(*m_value));
    }
    return n;
}

int DataValue::Int(DataRange range) const {
    // Narrowing the range to that of int first means the cast below cannot lose digits.
    range.min = std::max(range.min, static_cast<double>(std::numeric_limits<int>::min()));
    range.max = std::min(range.max, static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(WholeNumber(range));
}

int64_t DataValue::Int64(DataRange range) const {
    // Keep the bounds inside what a double holds exactly, so the comparison above is exact.
    range.min = std::max(range.min, -9007199254740992.0);
    range.max = std::min(range.max, 9007199254740992.0);
    return WholeNumber(range);
}

std::string DataValue::String() const {
    Expect(m_value && m_value->is_string(), "a string");
    return m_value->get<std::string>();
}

int DataValue::Choice(const std::vector<std::string_view>& names) const {
    std::string list;
    for (std::string_view name : names) list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    // The list of names is built before the type check because the message for a missing field
    // shows it too.
    const std::string what = "one of " + list;
    Expect(m_value && m_value->is_string(), what.c_str());
    const std::string text = m_value->get<std::string>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return static_cast<int>(i);
    }
    Fail("expected " + what + ", found " + Describe(*m_value));
}

std::vector<DataValue> DataValue::Array(size_t minCount, size_t maxCount) const {
    Expect(m_value && m_value->is_array(), "an array");
    const size_t count = m_value->size();
    // SIZE_MAX stands for no upper limit. When a limit is given, this branch checks both ends, so
    // the next one matters only for open-ended arrays.
    if (maxCount != SIZE_MAX && (count < minCount || count > maxCount)) {
        Fail("expected an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries, found " +
             (count == 0 ? std::string("an empty array") : std::to_string(count) + (count == 1 ? " entry" : " entries")));
    }
    if (count < minCount) {
        Fail("expected an array of at least " + std::to_string(minCount) + (minCount == 1 ? " entry" : " entries") +
             ", found " + Describe(*m_value));
    }
    std::vector<DataValue> items;
    items.reserve(m_value->size());
    for (size_t i = 0; i < m_value->size(); ++i) {
        items.emplace_back(&(*m_value)[i], m_path + "[" + std::to_string(i) + "]");
    }
    return items;
}

DataObject DataValue::Object() const {
    Expect(m_value && m_value->is_object(), "an object");
    return DataObject(*m_value, m_path);
}

DataValue DataObject::Field(std::string_view name) {
    // The name is noted even if the key is absent, so that Done can list it among the fields known
    // here.
    m_known.emplace_back(name);
    const auto it = m_value.find(std::string(name));
    if (it != m_value.end()) return DataValue(&*it, Child(m_path, name));
    std::string nearMiss;
    for (const auto& [key, value] : m_value.items()) {
        if (LooksLikeMisspelling(key, name)) nearMiss = key;
    }
    // The null value carries the path and any similar key, such as "subkey" for "subKey", for the
    // getter's message.
    return DataValue(nullptr, Child(m_path, name), nearMiss);
}

void DataObject::Done() const {
    for (const auto& [key, value] : m_value.items()) {
        // Only the first unknown key is reported, as the throw below ends the loop.
        if (std::find(m_known.begin(), m_known.end(), key) != m_known.end()) continue;
        std::string list;
        for (const std::string& name : m_known) list += (list.empty() ? "" : ", ") + name;
        throw DataFault{Child(m_path, key), "unknown field; the fields here are " + list};
    }
}
