/*
 * Checks how numbers become text and text becomes numbers: floats, doubles, grouped integers,
 * four-digit padding, rounding of halves and strict float parsing. Each rule sits in a table of
 * inputs and expected results that one loop walks, so a new case is one more row. The rows crowd
 * around the points where the output changes shape, such as the step to exponent form, a carry
 * into a new digit or the ends of the int range. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/engine/bits.h"
#include "platform/text/number_format.h"

namespace pi {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

// Names a float by its exact bits where a decimal literal would hide which neighbour is meant.
// Floats near 120 lie 2^-17 apart, so 0x42F00001 is 120.00000762939453.
float FromBits(std::uint32_t bits) { return BitCast<float>(bits); }

// Seven significant digits are kept and trailing zeros dropped: 12345678 rounds to 1.234568E+07,
// while 10000000 shortens to 1E+07. The exponent carries a sign and at least two digits, and
// negative zero loses its sign.
TEST(FormatFloatTest, FollowsTheSevenDigitGeneralRule) {
    const FloatCase cases[] = {
        {5.0f, "5"},
        {8.8f, "8.8"},
        {FromBits(0x42F00001u), "120"},  // one step above 120: the eighth digit is cut
        {95.2f, "95.2"},
        {1.0f, "1"},
        {0.05f, "0.05"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},  // seven digits still positional
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {123456.789f, "123456.8"},  // rounded to seven digits
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},  // exponent -5 is the first small exponent form
        {0.00001234f, "1.234E-05"},
        {1e-30f, "1E-30"},
        {3.0e38f, "3E+38"},
        {-12345678.0f, "-1.234568E+07"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    // The bits go into the failure message because different floats can print the same text, as
    // 120 and its upper neighbour do.
    for (const FloatCase& c : cases)
        EXPECT_EQ(FormatFloat(c.value), c.text) << "bits " << BitCast<std::uint32_t>(c.value);
}

TEST(FormatFloatTest, RoundingAtTheSeventhDigitCarriesOver) {
    EXPECT_EQ(FormatFloat(1.9999999f), "2");           // 1.99999988...
    EXPECT_EQ(FormatFloat(199.99999f), "200");         // 199.999985...
    EXPECT_EQ(FormatFloat(0.99999994f), "0.9999999");  // the eighth digit rounds down
}

struct DoubleCase {
    double value;
    const char* text;
};

// Positional form holds up to 15 integer digits, so 123456789012345 stays plain while 1e15 turns
// to exponent form.
TEST(FormatDoubleTest, UsesTheShortestRoundTripDigits) {
    const DoubleCase cases[] = {
        {2.5, "2.5"},
        {3.0, "3"},
        {0.1, "0.1"},
        {-0.1, "-0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {120.00000762939453, "120.00000762939453"},  // the float 0x42F00001 widened
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {0.00001, "1E-05"},
        {0.0, "0"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {9007199254740993.0, "9.007199254740992E+15"},  // 2^53 + 1 is not a double: read as 2^53
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text);
}

// An empty optional means refusal, which keeps bad text apart from a real zero: "1e-50" gives 0,
// "" gives nothing. Spaces, a leading plus, hex, inf and nan are refused although strtof would
// take them.
TEST(ParseFloatTest, ReadsWholePlainDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"8.8", 8.8f},          {"5", 5.0f},
        {"-2.5", -2.5f},        {".5", 0.5f},
        {"1e3", 1000.0f},       {"120.000008", FromBits(0x42F00001u)},  // nearest float, not the nearest to 120
        {"1e-50", 0.0f},                                                // underflows to zero, still a number
        {"", std::nullopt},     {" 1", std::nullopt},
        {"1 ", std::nullopt},   {"+1", std::nullopt},
        {"1.5f", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt},  {"nan", std::nullopt},
        {"1e39", std::nullopt},  // beyond the float range
        {"-", std::nullopt},    {"1e", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

struct GroupedCase {
    int value;
    const char* pattern;
    const char* text;
};

// The zeros in the pattern set the least number of digits, not counting the sign: -5 with four
// zeros becomes 0005, then -0,005. Longer numbers are never cut. The smallest int is listed
// because its magnitude does not fit an int, so a plain negation would overflow.
TEST(FormatGroupedTest, ZeroFillsAndGroupsByThree) {
    const GroupedCase cases[] = {
        {0, "{0:000,000}", "000,000"},
        {7, "{0:000,000}", "000,007"},
        {1234, "{0:000,000}", "001,234"},
        {999999, "{0:000,000}", "999,999"},
        {1234567, "{0:000,000}", "1,234,567"},
        {-1234, "{0:000,000}", "-001,234"},
        {0, "{0:0,000}", "0,000"},
        {12345, "{0:0,000}", "12,345"},
        {1000000, "{0:0,000}", "1,000,000"},
        {-5, "{0:0,000}", "-0,005"},
        {std::numeric_limits<int>::min(), "{0:0,000}", "-2,147,483,648"},
        {42, "{0:0000}", "0042"},    // zeros without a comma: no groups
        {1234, "{0:#.00}", "1234"},  // shape it does not know: plain number
        {-1234, "000,000", "-1234"},
    };
    for (const GroupedCase& c : cases)
        EXPECT_EQ(FormatGrouped(c.value, c.pattern), c.text) << c.pattern << " " << c.value;
}

// The sign does not count towards the width: -12 gives "-0012", where printf's %04d would give
// "-012".
TEST(FormatD4Test, PadsToFourDigitsAfterTheSign) {
    const std::pair<int, const char*> cases[] = {
        {0, "0000"},    {12, "0012"},     {-12, "-0012"},
        {1234, "1234"}, {12345, "12345"}, {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatD4(value), text) << value;
}

// std::lround would send 2.5 to 3; here it must go to 2. Values outside the int range clamp to its
// ends and NaN gives 0, since casting either straight to int is undefined.
TEST(RoundHalfToEvenTest, SendsHalvesToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {
        // clang-format off
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
        {2.4999999, 2}, {2.5000001, 3}, {-2.5000001, -3}, {7.0, 7},
        {1e12, std::numeric_limits<int>::max()}, {-1e12, std::numeric_limits<int>::min()},
        // clang-format on
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

}  // namespace
}  // namespace pi
