// DataReader: strict reading of the authored JSON files. Every field of a record must be there,
// of the right kind and in its range, and a field the record does not have is refused (it is
// most likely a misspelling of one it does have). The first problem stops the read with one
// message that names the path inside the file and what was expected:
//
//     upgrades[1].cost.increaseValue: expected a number, found "fast"
//
// Readers throw DataFault while they walk; ReadDataFile catches it (and anything else) and turns
// it into the error text, so no exception leaves a loader. Keys that appear twice in one object
// are refused too, since a JSON reader would otherwise keep one of them silently.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct DataFault {
    std::string path;      // "" for the whole document
    std::string message;
};

// The outcome of reading one file: the value, or the error text for the player-facing log.
template <class T>
struct DataResult {
    std::optional<T> value;
    std::string error;     // "error: <file>: <path>: <problem>"; empty when value is set
    bool Ok() const { return value.has_value(); }
};

struct DataRange {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
};

class DataObject;

// One value of the document (or a missing one) and where it sits.
class DataValue {
public:
    DataValue(const nlohmann::json* value, std::string path, std::string nearMiss = {})
        : m_value(value), m_path(std::move(path)), m_nearMiss(std::move(nearMiss)) {}

    const std::string& Path() const { return m_path; }
    bool IsMissing() const { return m_value == nullptr; }
    bool IsNull() const { return m_value && m_value->is_null(); }

    bool Bool() const;
    float Float(DataRange range = {}) const;
    int Int(DataRange range = {}) const;
    int64_t Int64(DataRange range = {}) const;
    std::string String() const;
    // The index of the value within `names` (a string that must be one of them).
    int Choice(const std::vector<std::string_view>& names) const;
    std::vector<DataValue> Array(size_t minCount = 0, size_t maxCount = SIZE_MAX) const;
    DataObject Object() const;

    [[noreturn]] void Fail(const std::string& message) const;

private:
    void Expect(bool ok, const char* what) const;
    int64_t WholeNumber(DataRange range) const;

    const nlohmann::json* m_value;
    std::string m_path;
    std::string m_nearMiss;   // for a missing field: a key beside it that looks like a misspelling of it
};

// An object whose fields are read by name; Done refuses any field that was not asked for.
class DataObject {
public:
    DataObject(const nlohmann::json& value, std::string path) : m_value(value), m_path(std::move(path)) {}

    DataValue Field(std::string_view name);
    void Done() const;

private:
    const nlohmann::json& m_value;
    std::string m_path;
    std::vector<std::string> m_known;
};

// Parses `text` and hands the root to `read`; the file name goes into the error text.
template <class T>
DataResult<T> ReadDataFile(std::string_view text, std::string_view fileName, const std::function<T(DataValue)>& read);

// What ReadDataFile is made of, for the template below.
nlohmann::json ParseDataDocument(std::string_view text);
std::string DataErrorText(std::string_view fileName, const DataFault& fault);

template <class T>
DataResult<T> ReadDataFile(std::string_view text, std::string_view fileName, const std::function<T(DataValue)>& read) {
    DataResult<T> result;
    try {
        const nlohmann::json document = ParseDataDocument(text);
        result.value.emplace(read(DataValue(&document, "")));
    } catch (const DataFault& fault) {
        result.error = DataErrorText(fileName, fault);
    } catch (const std::exception& e) {
        result.error = DataErrorText(fileName, DataFault{"", std::string("cannot be read: ") + e.what()});
    } catch (...) {
        result.error = DataErrorText(fileName, DataFault{"", "cannot be read"});
    }
    return result;
}
