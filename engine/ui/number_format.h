// NumberFormat: the few number patterns the captions use. "#,##0" groups thousands with commas
// ("1,500"), and Format fills "{0}"-style holes the way the upgrade and reward captions are written:
// "{0}" plain, "{0:n0}" or "{0:#,##0}" grouped, "{0:00}" zero-padded to the digits given. All of it
// is 64-bit safe, the most negative value included.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace NumberFormat {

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
