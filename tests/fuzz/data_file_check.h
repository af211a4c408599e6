// What the authored data loaders promise whatever the bytes: a value, or one error that names the
// file and says what was wrong; never both, never an exception.
#pragma once
#include <string>
#include <string_view>

#include "game/data/data_reader.h"
#include "tests/fuzz/fuzz_input.h"

template <class T>
void CheckDataResult(const DataResult<T>& result, std::string_view fileName) {
    const std::string prefix = "error: " + std::string(fileName) + ": ";
    if (result.Ok() && !result.error.empty()) FuzzFail("a value and an error at once: " + result.error);
    if (!result.Ok() && result.error.rfind(prefix, 0) != 0) FuzzFail("an error that does not name the file: " + result.error);
    if (!result.Ok() && result.error.size() == prefix.size()) FuzzFail("an error that says nothing");
}
