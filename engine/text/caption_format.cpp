/*
 * Fills the numbered holes of a caption pattern with typed arguments and groups whole numbers by
 * thousands. Format walks the pattern once, copies literal text, and hands each hole with a usable
 * index to Apply, which picks plain, grouped or zero-padded output from the spec after the colon.
 * Grouped and padded numbers are built from the unsigned magnitude and get their sign last, so
 * commas and padding count digits only. No state is kept between calls.
 */
#include "engine/text/number_format.h"

#include <cmath>
#include <vector>

namespace NumberFormat {
namespace {

// Digits of |value| without the sign; unsigned arithmetic keeps INT64_MIN in range.
std::string Digits(int64_t value) {
    // For -5 the cast gives 2^64 - 5, and taking that from 0 wraps round to 5.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    return std::to_string(magnitude);
}

std::string Signed(int64_t value, std::string digits) { return value < 0 ? "-" + digits : digits; }

// The width counts digits and not the sign: -7 at width 3 gives "-007". A longer number is never
// cut.
std::string Padded(int64_t value, size_t width) {
    std::string digits = Digits(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return Signed(value, std::move(digits));
}

int64_t Rounded(double value) {
    if (!std::isfinite(value)) return 0;
    // The bounds lie just inside the int64 range (about 9.223e18), since llround has no defined
    // result beyond it; larger values saturate.
    if (value >= 9.2e18) return INT64_MAX;
    if (value <= -9.2e18) return INT64_MIN;
    return int64_t(std::llround(value));
}

std::string Plain(const Arg& arg) {
    if (const auto* i = std::get_if<int64_t>(&arg.value)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&arg.value)) return *s;
    const double d = std::get<double>(arg.value);
    // Whole doubles print without a point, so 3.0 gives "3". The rest start from six decimals:
    // "2.500000" is trimmed to "2.5".
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(int64_t(d));
    std::string text = std::to_string(d);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

bool AllZeros(std::string_view spec) {
    if (spec.empty()) return false;
    for (char c : spec) {
        if (c != '0') return false;
    }
    return true;
}

// Formats one argument with a format spec; false when that format is not one we know.
bool Apply(const Arg& arg, std::string_view spec, std::string& out) {
    if (spec.empty()) {
        out = Plain(arg);
        return true;
    }
    // Text takes no numeric spec; returning false makes Format leave the hole as written.
    if (std::holds_alternative<std::string>(arg.value)) return false;
    const int64_t number = std::holds_alternative<int64_t>(arg.value) ? std::get<int64_t>(arg.value)
                                                                       : Rounded(std::get<double>(arg.value));
    if (spec == "n0" || spec == "N0" || spec == "#,##0") {
        out = Grouped(number);
        return true;
    }
    if (AllZeros(spec)) {
        out = Padded(number, spec.size());
        return true;
    }
    return false;
}

}  // namespace

std::string Grouped(int64_t value) {
    const std::string digits = Digits(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 1234567 gets them at i = 1 and
        // i = 4, "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return Signed(value, std::move(grouped));
}

std::string Format(std::string_view pattern, std::initializer_list<Arg> args) {
    const std::vector<Arg> list(args);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces must be tested before holes, or "{{0}}" would be filled instead of
        // printing "{0}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view hole = pattern.substr(i + 1, close - i - 1);
        const size_t colon = hole.find(':');
        const std::string_view indexText = hole.substr(0, colon);
        const std::string_view spec = colon == std::string_view::npos ? std::string_view() : hole.substr(colon + 1);
        size_t index = 0;
        // Four or more index digits are refused, so "{1000}" is copied as it stands.
        bool numeric = !indexText.empty() && indexText.size() < 4;
        for (char d : indexText) {
            if (d < '0' || d > '9') numeric = false;
            else index = index * 10 + size_t(d - '0');
        }
        std::string filled;
        if (numeric && index < list.size() && Apply(list[index], spec, filled)) {
            out.append(filled);
        } else {
            out.append(pattern.substr(i, close - i + 1));
        }
        i = close + 1;
    }
    return out;
}

}  // namespace NumberFormat
