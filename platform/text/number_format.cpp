/*
 * Floats and doubles share one path: zero, NaN and the infinities are answered first, then
 * printf's scientific form of the magnitude is split into digits and an exponent, which are laid
 * out again with the sign handed over separately. The two differ in how many digits they ask for
 * and in the exponent where E notation starts. The int formats start from unsigned magnitude
 * digits, and parsing and rounding stand on their own. No state is kept between calls.
 */
#include "platform/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace pi {
namespace {

// Decimal digits d1 d2 ... dn of a finite, non-zero magnitude and the power of
// ten of d1, as read back from printf's scientific form "d.ddde+XX".
struct Decimal {
    // Not null-terminated: `count` is the length. At most 17 digits arrive, one before the point
    // and up to 16 after it.
    char digits[40];
    int count = 0;
    int exponent = 0;
};

// Trailing zeros are dropped but one digit is kept: "1.500000e+03" gives digits "15" and exponent
// 3.
Decimal SplitScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
    if (p != last) {
        ++p;  // 'e'
        // from_chars accepts a minus but not a plus, so the plus has to be stepped over or the
        // exponent would stay 0.
        if (p != last && *p == '+') ++p;
        std::from_chars(p, last, d.exponent);
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Lays the digits out the way .NET's general format does: plain positional
// notation for exponents in [-4, expLimit), otherwise "d.dddE+XX".
std::string Layout(bool negative, const Decimal& d, int expLimit) {
    std::string out;
    out.reserve(24);
    if (negative) out += '-';
    if (d.exponent >= expLimit || d.exponent < -4) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, d.digits + d.count);
        }
        out += 'E';
        out += d.exponent < 0 ? '-' : '+';
        const int e = d.exponent < 0 ? -d.exponent : d.exponent;
        // Pads to two exponent digits; a three-digit exponent goes out as it is, as in "1E+100".
        if (e < 10) out += '0';
        out += std::to_string(e);
        return out;
    }
    // The first digit stands at place -exponent after the point: digits "15" with exponent -3 get
    // two zeros and give "0.0015".
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits, d.digits + d.count);
        return out;
    }
    const int intDigits = d.exponent + 1;
    // Integer places beyond the stored digits are filled with zeros: "12" with exponent 4 gives
    // "12000".
    for (int i = 0; i < intDigits; ++i) out += i < d.count ? d.digits[i] : '0';
    if (d.count > intDigits) {
        out += '.';
        out.append(d.digits + intDigits, d.digits + d.count);
    }
    return out;
}

// Must run before the digits are split, as the layout expects a finite, non-zero magnitude. On
// false, `out` is untouched and the caller goes on.
template <class T>
bool SpecialValue(T value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    if (value == 0) {  // both zeros read "0"
        out = "0";
        return true;
    }
    return false;
}

// Magnitude of an int as unsigned decimal digits (INT_MIN included).
std::string MagnitudeDigits(int value) {
    // Negated as unsigned because -INT_MIN overflows an int; here it wraps to 2147483648.
    const std::uint32_t mag = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string FormatFloat(float value) {
    std::string out;
    if (SpecialValue(value, out)) return out;
    char buf[40];
    const double mag = std::fabs(value);  // exact: every float is a double
    // Seven significant digits, rounded from the exact binary value.
    const int n = std::snprintf(buf, sizeof buf, "%.6e", mag);
    // The limit matches the seven digits asked for: 1234567 stays plain, while 12345670 becomes
    // "1.234567E+07".
    return Layout(value < 0, SplitScientific(buf, buf + n), 7);
}

std::string FormatDouble(double value) {
    std::string out;
    if (SpecialValue(value, out)) return out;
    char buf[40];
    const double mag = std::fabs(value);
    // The shortest digits that read back to the same double: 17 always do.
    int n = 0;
    // Precision rises from zero, so the first match is the shortest: 0.1 stops at once, while 0.1
    // + 0.2 needs all 17 digits.
    for (int precision = 0; precision <= 16; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*e", precision, mag);
        if (std::strtod(buf, nullptr) == mag) break;
    }
    return Layout(value < 0, SplitScientific(buf, buf + n), 15);
}

std::string FormatGrouped(int value, std::string_view pattern) {
    constexpr std::string_view open = "{0:";
    // The size test comes first so that the later ones have characters to look at, and it demands
    // at least one character between the colon and the brace.
    bool valid = pattern.size() > open.size() + 1 && pattern.substr(0, open.size()) == open && pattern.back() == '}';
    int minDigits = 0;
    bool group = false;
    if (valid) {
        for (char c : pattern.substr(open.size(), pattern.size() - open.size() - 1)) {
            if (c == '0') ++minDigits;
            else if (c == ',') group = true;
            else valid = false;
        }
    }
    std::string digits = MagnitudeDigits(value);
    if (!valid) return value < 0 ? "-" + digits : digits;
    // Zeros are filled in before grouping so that they count towards the groups: 42 through
    // "{0:0,000}" becomes "0042", then "0,042". The minus is not counted.
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Groups are counted from the right: seven digits get commas before indexes 1 and 4. The
        // test on `i` prevents a leading comma when the length is a multiple of three.
        if (group && i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string FormatD4(int value) {
    std::string digits = MagnitudeDigits(value);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::optional<float> ParseFloat(std::string_view text) {
    // strtof also takes spaces, a plus, hex, "inf" and "nan": only plain decimals pass to it.
    constexpr std::string_view allowed = "0123456789.eE+-";
    if (text.empty() || text.size() > 64 || text.find_first_not_of(allowed) != std::string_view::npos)
        return std::nullopt;
    if (text[0] == '+') return std::nullopt;
    // strtof needs a terminator, which a string_view need not have; the 64-character limit leaves
    // room for it.
    char buf[72];
    text.copy(buf, text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    const float value = std::strtof(buf, &end);
    // Rejects text that strtof reads only in part, such as "1-2" or "1.5e", and overflow, which
    // comes back as infinity.
    if (end != buf + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int RoundHalfToEven(double value) {
    if (std::isnan(value)) return 0;
    const double low = std::floor(value);
    const double frac = value - low;  // exact for doubles
    double nearest = low;
    // For -2.5, `low` is -3 and fmod gives -1, so the test is against zero and not for 1; the
    // result is -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(low, 2.0) != 0.0)) nearest = low + 1.0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Clamped before the cast, since converting an out-of-range double to int is undefined.
    // Infinities end here too: their `frac` is NaN, so `nearest` stays infinite.
    if (nearest <= lo) return std::numeric_limits<int>::min();
    if (nearest >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(nearest);
}

}  // namespace pi
