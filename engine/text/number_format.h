// Number and text formats as the captions, upgrade and offline-earnings texts are authored.
//
// Patterns, as the upgrade and offline-earnings texts are authored: a numeric
// pattern in the custom style ("#,##0", "0.0", "#,##0.00 coins") and a composite format whose
// "{0}" receives the formatted number ("${0}", "{0}s"). Culture is fixed to the invariant one:
// "," groups thousands and "." is the decimal point, on every device.
//
// Pattern: '0' is a digit that is always shown, '#' a digit shown when significant, the first '.'
// starts the decimals, a ',' between integer digit places turns on groups of three; text before
// the first digit place is a prefix and any text after it a suffix ('quoted' or \escaped text
// stays literal). Decimals are rounded half away from zero. A pattern without digit places is
// printed as it is; an empty pattern prints the plain number.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace NumberFormat {

std::string Format(double value, std::string_view pattern);
std::string Format(int64_t value, std::string_view pattern);

// The shortest text that reads back as the same float: "2.5", "3", "0.1", "1E+15", "-0".
std::string FloatText(float value);

// Puts `argument` in place of every "{0}" and turns "{{" and "}}" into single braces.
std::string Substitute(std::string_view compositeFormat, std::string_view argument);
// Empty when the format has only "{0}" items and paired braces; otherwise what is wrong with it.
std::string CompositeFormatProblem(std::string_view compositeFormat);

// Captions: "#,##0" grouping of a whole number ("1,500"), and composite formats with "{0}"-style
// holes: "{0}" plain, "{0:n0}" or "{0:#,##0}" grouped, "{0:00}" zero-padded to the digits given.
// All of it is 64-bit safe, the most negative value included.

std::string Grouped(int64_t value);   // "#,##0"

struct Arg {
    Arg(int64_t v) : value(v) {}
    Arg(int v) : value(int64_t(v)) {}
    Arg(double v) : value(v) {}
    Arg(float v) : value(double(v)) {}
    Arg(std::string_view v) : value(std::string(v)) {}
    Arg(const char* v) : value(std::string(v)) {}
    Arg(std::string v) : value(std::move(v)) {}
    std::variant<int64_t, double, std::string> value;
};

// A hole whose index has no argument, or a brace that does not close, is copied as written, so
// a bad caption shows itself instead of crashing. "{{" and "}}" are literal braces.
std::string Format(std::string_view pattern, std::initializer_list<Arg> args);

}  // namespace NumberFormat
