#pragma once
// Number-to-text rules of the game: the float rule every shown or logged float
// follows, and the composite integer formats of the score and coin counters.
// No locale, no group separators except where a pattern asks for them.
//
// The float rule is the general format with 7 significant digits: trailing zeros
// and point dropped, exponent form "d.dddE+XX" (mantissa zeros dropped, sign and
// at least two exponent digits) when the decimal exponent is >= 7 or <= -5.
#include <optional>
#include <string>
#include <string_view>

namespace pi {

/// Float by the float rule (5.0f "5", 8.8f "8.8", 12345678f "1.234568E+07"); -0 "0", "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float value);

/// Double for logs: the shortest digits that read back to it, float-rule layout with exponents from 15 (2.5 "2.5", 3.0 "3").
std::string FormatDouble(double value);

/// Int through "{0:F}", F of '0's and ','s: zero-filled to the count of '0's, groups of three if F has ',' ("{0:000,000}": 1234 "001,234"); other patterns give plain digits.
std::string FormatGrouped(int value, std::string_view pattern);

/// Int as "{0:D4}": at least four digits, zero-filled after any minus (12 "0012", -12 "-0012").
std::string FormatD4(int value);

/// A finite decimal read whole ("8.8", "-1e3", ".5"), rounded to the nearest float; nullopt for anything else (spaces, "+1", hex, "inf", "1.5f", overflow).
std::optional<float> ParseFloat(std::string_view text);

/// Nearest int with halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); saturates at the int range, NaN gives 0.
int RoundHalfToEven(double value);

}  // namespace pi
