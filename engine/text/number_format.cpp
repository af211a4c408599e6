/*
 * Formats numbers by custom patterns, prints floats in their shortest form and fills "{0}" in
 * composite texts. For a patterned number, Parse turns the pattern into counts and literal text,
 * the value is split into integer and decimal digit strings, and Apply lays those out with sign,
 * padding and grouping. Doubles are rounded on the way by Digits, while integers skip floating
 * point and keep every digit. Substitute and CompositeFormatProblem read braces in the same order,
 * so the check agrees with the substitution.
 */
#include "engine/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace NumberFormat {

namespace {

// More decimals than a double carries would only print noise.
constexpr int MAX_DECIMALS = 15;

// What Parse learned from a pattern. minDecimals never exceeds maxDecimals, and the digits between
// the two are dropped when they are trailing zeros.
struct Pattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasDigits = false;
};

bool IsDigitPlace(char c) { return c == '0' || c == '#'; }

// Reads a quoted run or an escaped character starting at pattern[i] into `out`; returns the next index.
size_t ReadLiteral(std::string_view pattern, size_t i, std::string& out) {
    const char c = pattern[i];
    if (c == '\\') {
        // A backslash at the very end adds nothing. The returned index may lie past the end, which
        // simply stops Parse's loop.
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        return i + 2;
    }
    if (c == '\'' || c == '"') {
        size_t end = pattern.find(c, i + 1);
        // A quote that is never closed takes the rest of the pattern as literal text.
        if (end == std::string_view::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        return end + 1;
    }
    out += c;
    return i + 1;
}

// Reads the pattern in one pass. "#,##0.0#" gives minIntegerDigits 1, minDecimals 1, maxDecimals 2
// and grouping on.
Pattern Parse(std::string_view pattern) {
    Pattern p;
    bool inDecimals = false;
    bool seenZero = false;
    int integerPlacesFromZero = 0;
    bool commaPending = false;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (IsDigitPlace(c)) {
            p.hasDigits = true;
            if (inDecimals) {
                if (p.maxDecimals < MAX_DECIMALS) ++p.maxDecimals;
                // A '0' also forces the '#' places before it: "0.#0" always shows two decimals.
                if (c == '0') p.minDecimals = p.maxDecimals;
            } else {
                if (commaPending) p.grouping = true;
                commaPending = false;
                if (c == '0') seenZero = true;
                // Every integer place from the first '0' on is mandatory, so "0##" asks for three
                // digits.
                if (seenZero) ++integerPlacesFromZero;
            }
            ++i;
        } else if (c == '.' && !inDecimals && (p.hasDigits || (i + 1 < pattern.size() && IsDigitPlace(pattern[i + 1])))) {
            // A point with no digit place before it or right after it stays literal, as in "No.
            // 0".
            inDecimals = true;
            ++i;
        } else if (c == ',' && !inDecimals && p.hasDigits) {
            // The comma itself is never printed, and it groups only if another integer place
            // follows.
            commaPending = true;
            ++i;
        } else {
            // Once a digit place has been seen, literal text goes to the suffix, even when more
            // digit places follow it.
            i = ReadLiteral(pattern, i, p.hasDigits ? p.suffix : p.prefix);
        }
    }
    p.minIntegerDigits = integerPlacesFromZero;
    return p;
}

std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Digits of |value| rounded to `decimals` places, half away from zero: integer and decimal parts.
void Digits(double magnitude, int decimals, std::string& integer, std::string& fraction) {
    std::vector<char> buffer(400);
    // Rounding the scaled value as a whole carries into the integer part: 0.996 at two decimals
    // becomes 100, split into "1" and "00".
    const double scaled = std::round(magnitude * std::pow(10.0, decimals));
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.0f", scaled);
    std::string all(buffer.data(), written > 0 ? static_cast<size_t>(written) : 0);
    // Leaves at least one integer digit for the split: 0.05 at two decimals is "5", padded to
    // "005", then "0" and "05".
    if (static_cast<int>(all.size()) <= decimals) all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
    integer = all.substr(0, all.size() - static_cast<size_t>(decimals));
    fraction = all.substr(all.size() - static_cast<size_t>(decimals));
}

std::string Apply(const Pattern& p, bool negative, std::string integer, std::string fraction) {
    // Drops optional zeros only: "50" under "0.0#" becomes "5", while "00" stops at "0".
    while (!fraction.empty() && static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    // A lone zero is stripped too, so "#.##" prints 0.5 as ".5"; the padding below puts back the
    // zeros the pattern demands.
    size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    if (static_cast<int>(integer.size()) < p.minIntegerDigits) {
        integer.insert(0, static_cast<size_t>(p.minIntegerDigits) - integer.size(), '0');
    }
    // Tested on the rounded digits, so -0.04 under "0.0" prints "0.0" without a minus.
    const bool isZero = integer.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    // The sign stands before the prefix: -5 under "$0" is "-$5".
    std::string out = (negative && !isZero) ? "-" : "";
    out += p.prefix;
    out += p.grouping ? Group(integer) : integer;
    if (!fraction.empty()) out += "." + fraction;
    out += p.suffix;
    return out;
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
    // Narrowing to float means the plain text has only the digits a float needs.
    if (pattern.empty()) return FloatText(static_cast<float>(value));
    const Pattern p = Parse(pattern);
    // Without digit places Parse put all the literal text in the prefix, and the value is not
    // shown.
    if (!p.hasDigits) return p.prefix;
    // Must return before Digits, which needs a finite number; prefix and suffix are left out here.
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    std::string integer, fraction;
    Digits(std::fabs(value), p.maxDecimals, integer, fraction);
    return Apply(p, std::signbit(value), integer, fraction);
}

std::string Format(int64_t value, std::string_view pattern) {
    if (pattern.empty()) return std::to_string(value);
    const Pattern p = Parse(pattern);
    if (!p.hasDigits) return p.prefix;
    // The magnitude of the smallest int64 does not fit an int64; go through unsigned.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // An integer has no decimals of its own, so exactly the mandatory zeros are passed: 5 under
    // "0.00" gives "5.00".
    return Apply(p, value < 0, std::to_string(magnitude), std::string(static_cast<size_t>(p.minDecimals), '0'));
}

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    // Shortest round-trip digits in scientific form, then laid out the way the game shows numbers.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)ec;
    std::string text(buffer, end);
    const size_t e = text.find('e');
    // The text looks like "1.5e+01"; atoi accepts the sign after the 'e'.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    std::string out = negative ? "-" : "";
    // Exponents from -4 to 14 are written out in full. Outside them 1e15 gives "1E+15" and 0.00001
    // gives "1E-05", with at least two exponent digits.
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        out += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
        return out;
    }
    // 0.05 has digits "5" and exponent -2, so one zero follows the point.
    if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    // 1500 has digits "15" and exponent 3, so two zeros fill it up to four integer digits.
    if (digits.size() <= integerDigits) return out + digits + std::string(integerDigits - digits.size(), '0');
    return out + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

// The argument is appended without being scanned, so braces inside it stay as they are. Other
// holes, such as "{1}", are copied unchanged.
std::string Substitute(std::string_view compositeFormat, std::string_view argument) {
    std::string out;
    for (size_t i = 0; i < compositeFormat.size();) {
        const std::string_view rest = compositeFormat.substr(i);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            out += rest[0];
            i += 2;
        } else if (rest.starts_with("{0}")) {
            out += argument;
            i += 3;
        } else {
            out += rest[0];
            ++i;
        }
    }
    return out;
}

// Reports the first problem only. Pairs are consumed from the left, so "{{{0}}}" passes as a
// brace, the item and a brace.
std::string CompositeFormatProblem(std::string_view compositeFormat) {
    for (size_t i = 0; i < compositeFormat.size();) {
        const std::string_view rest = compositeFormat.substr(i);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            i += 2;
        } else if (rest.starts_with("{0}")) {
            i += 3;
        } else if (rest[0] == '{') {
            return "only {0} may stand in braces (write {{ for a brace)";
        } else if (rest[0] == '}') {
            return "a } without its { (write }} for a brace)";
        } else {
            ++i;
        }
    }
    return "";
}

}  // namespace NumberFormat
