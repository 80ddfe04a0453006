// The record as a cloud copy: every value comes back bit for bit, the device's keys stay home,
// and anything that is not a whole copy within the limits is refused with a reason.
#include "core/record_copy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace pi::cloud {
namespace {

// Each value is one that a trip through JSON could damage: the ends of the integer range, quotes
// and control bytes, a NUL inside a string, the smallest and largest floats, and negative zero.
// 16777218 is 2 to the 24th plus 2, where floats are already 2 apart. The last two entries are
// device keys, which must be dropped.
std::vector<StoreEntry> Sample() {
    return {
        {"BEST_SCORE", std::int32_t{2282}},
        {"COIN_COUNT", std::numeric_limits<std::int32_t>::min()},
        {"VACCINE_COUNT", std::numeric_limits<std::int32_t>::max()},
        {"NICK_NAME", std::string("똥침왕 \"quoted\" \\ \n\t\x01 end")},
        {"NUL_INSIDE", std::string("a\0b", 3)},
        {"EMPTY", std::string()},
        {"PLAYER_UPGRADE_PERCENT", 0.1f},
        {"F_DENORMAL", std::numeric_limits<float>::denorm_min()},
        {"F_MAX", std::numeric_limits<float>::max()},
        {"F_LOWEST", std::numeric_limits<float>::lowest()},
        {"F_MIN_NORMAL", std::numeric_limits<float>::min()},
        {"F_NEG_ZERO", -0.0f},
        {"F_WHOLE", 5.0f},
        {"F_ODD", 16777218.0f},
        {"F_THIRD", 1.0f / 3.0f},
        {"ONLINE_RECOVERY_CODE", std::string("ABCDE-FGHJK-MNPQR-STVWX")},
        {"ONLINE_BACKUP", std::int32_t{1}},
    };
}

// Equality for a round trip. Plain == calls -0.0 and 0.0 equal, so floats are compared by their
// bytes. The index check comes first, so that get<float> on b cannot throw and an int 5 does not
// pass for a float 5.
bool SameBits(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

TEST(RecordCopy, EveryEntryComesBackBitForBitWithoutTheDeviceKeys) {
    std::string why;
    const std::string body = CopyBody(Sample(), 7, "1.0.0", why);
    ASSERT_FALSE(body.empty()) << why;
    // Looks for the prefix of the device keys, and the next line for the code's own text, so
    // neither the name nor the value may slip through.
    EXPECT_EQ(body.find("ONLINE_"), std::string::npos) << "the device's keys never travel";
    EXPECT_EQ(body.find("ABCDE"), std::string::npos);
    RecordCopy copy;
    ASSERT_TRUE(ReadCopy(body, copy, why)) << why;
    EXPECT_EQ(copy.gameVersion, "1.0.0");
    EXPECT_EQ(copy.clientVersion, 7);
    // The expected list comes from the same filter and is compared position by position, so both
    // sides must also agree on the order.
    const std::vector<StoreEntry> want = TravellingEntries(Sample());
    ASSERT_EQ(copy.entries.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(copy.entries[i].key, want[i].key);
        EXPECT_TRUE(SameBits(copy.entries[i].value, want[i].value)) << want[i].key;
    }
}

// 0.1f widened to double is about 0.10000000149, but 0.1 is enough to read the same float back. A
// whole value loses its point, and the entry's type field still marks it as a float. Negative zero
// keeps the point, because a bare -0 can be read as an integer, which has no signed zero.
TEST(RecordCopy, FloatsAreWrittenAsTheirShortestText) {
    std::string why;
    const std::string body = CopyBody({{"A", 0.1f}, {"B", 5.0f}, {"C", -0.0f}}, 1, "1.0.0", why);
    EXPECT_NE(body.find("\"value\":0.1}"), std::string::npos) << body;
    EXPECT_NE(body.find("\"value\":5}"), std::string::npos) << body;
    EXPECT_NE(body.find("\"value\":-0.0}"), std::string::npos) << body;
}

// A copy written by another program, or by the server, with the same meaning.
TEST(RecordCopy, ReadsTheServersAnswerAndAnOlderGamesCopy) {
    RecordCopy copy;
    std::string why;
    ASSERT_TRUE(ReadCopy(R"({"version": 3, "stored_at": "2027-01-02T12:00:00Z", "game_version": "0.9.0",
        "client_version": 12, "entries": [{"key": "POOPOO_GAMELEVEL", "type": "int", "value": 4},
        {"key": "MUSIC_VOLUME", "type": "float", "value": 1}, {"key": "PARTS_COUNT", "type": "int", "value": 3}]})",
                         copy, why))
        << why;
    // The two counts are separate: version is the server's, 3 here, and client_version is the
    // device's, 12 here.
    EXPECT_EQ(copy.serverVersion, 3);
    EXPECT_EQ(copy.storedAt, "2027-01-02T12:00:00Z");
    EXPECT_EQ(copy.gameVersion, "0.9.0");
    ASSERT_EQ(copy.entries.size(), 3u);
    EXPECT_EQ(copy.entries[0].key, "MUSIC_VOLUME");  // sorted by key
    // The value was written as a bare 1, so it is the type field and not the look of the number
    // that makes it a float.
    EXPECT_TRUE(SameBits(copy.entries[0].value, StoreValue{1.0f}));
}

// A text to be refused, and a piece that the reason must contain; the rest of the wording is free
// to change.
struct BadCopy {
    const char* name;
    std::string json;
    const char* reasonHas;
};

// The three parts are pasted in as raw JSON, so callers bring their own quotes. That lets a row
// put the wrong kind of value, or broken text, in any place.
std::string Entry(const std::string& key, const std::string& type, const std::string& value) {
    return R"({"game_version":"1.0.0","client_version":1,"entries":[{"key":)" + key + R"(,"type":)" + type +
           R"(,"value":)" + value + "}]}";
}

TEST(RecordCopy, RefusesWhatIsNoWholeCopyWithAReason) {
    const std::string many = [] {
        std::string s = R"({"game_version":"1.0.0","client_version":1,"entries":[)";
        // 257 entries are one past the limit. Their keys differ, K0 to K256, so the count is what
        // gets them refused and not a repeated key.
        for (int i = 0; i < 257; ++i)
            s += (i ? "," : "") + std::string(R"({"key":"K)") + std::to_string(i) + R"(","type":"int","value":1})";
        return s + "]}";
    }();
    // Where there is a limit, most rows go just past it: a key of 65 bytes, a string of 1025, an
    // int of 2147483648. 1e39 is above the largest float, about 3.4e38. The nested row is 60000
    // bytes, under the 65536 allowed, so the size check does not stop it and the reader has to
    // cope with the depth itself.
    const BadCopy cases[] = {
        // clang-format off
        {"not json", "{\"game_version\": \"1.0.0\", ", "not JSON"},
        {"cut short", Entry("\"A\"", "\"int\"", "1").substr(0, 60), "not JSON"},
        {"an array", "[1,2]", "not a JSON object"},
        {"other format", R"({"format":2,"game_version":"1.0.0","client_version":1,"entries":[]})", "format"},
        {"no version", R"({"client_version":1,"entries":[]})", "game version"},
        {"negative client version", R"({"game_version":"1","client_version":-1,"entries":[]})", "client_version"},
        {"no entries", R"({"game_version":"1","client_version":1})", "entries"},
        {"too many entries", many, "limit of 256"},
        {"empty key", Entry("\"\"", "\"int\"", "1"), "1 to 64 bytes"},
        {"long key", Entry("\"" + std::string(65, 'K') + "\"", "\"int\"", "1"), "1 to 64 bytes"},
        {"device key", Entry("\"ONLINE_RECOVERY_CODE\"", "\"string\"", "\"X\""), "device"},
        {"unknown type", Entry("\"A\"", "\"bool\"", "true"), "type must be"},
        {"int as text", Entry("\"A\"", "\"int\"", "\"1\""), "32 bits"},
        {"int as fraction", Entry("\"A\"", "\"int\"", "1.5"), "32 bits"},
        {"int past 32 bits", Entry("\"A\"", "\"int\"", "2147483648"), "32 bits"},
        {"int below 32 bits", Entry("\"A\"", "\"int\"", "-2147483649"), "32 bits"},
        {"float past range", Entry("\"A\"", "\"float\"", "1e39"), "float's range"},
        {"float as text", Entry("\"A\"", "\"float\"", "\"nan\""), "float's range"},
        {"long string", Entry("\"A\"", "\"string\"", "\"" + std::string(1025, 'x') + "\""), "1024"},
        {"string as number", Entry("\"A\"", "\"string\"", "3"), "1024"},
        {"bad utf-8", Entry("\"A\"", "\"string\"", "\"\xff\xfe\""), "not JSON"},
        {"key twice", R"({"game_version":"1","client_version":1,"entries":[{"key":"A","type":"int","value":1},{"key":"A","type":"int","value":2}]})", "twice"},
        {"nested deep", std::string(30000, '[') + std::string(30000, ']'), "not a JSON object"},
        {"over 64 KiB", R"({"game_version":"1","client_version":1,"entries":[], "pad":")" + std::string(65536, ' ') + "\"}", "over the limit"},
        // clang-format on
    };
    for (const BadCopy& c : cases) {
        RecordCopy copy;
        // A marker to show that the output is left alone on failure; a reader that filled it in as
        // it went would overwrite this before reaching a bad entry.
        copy.gameVersion = "untouched";
        std::string why;
        EXPECT_FALSE(ReadCopy(c.json, copy, why)) << c.name;
        EXPECT_NE(why.find(c.reasonHas), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(copy.gameVersion, "untouched") << c.name << ": a refused copy changes nothing";
    }
}

// The sending side keeps the same limits, so a record the reader would refuse fails on the device
// with a reason. Failure is an empty body, which cannot be confused with a real one, as that has
// at least its braces.
TEST(RecordCopy, ARecordThatCannotTravelWholeIsRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::vector<StoreEntry> record;
        const char* reasonHas;
    };
    std::vector<StoreEntry> many;
    for (int i = 0; i < 257; ++i) many.push_back({"K" + std::to_string(i), std::int32_t{i}});
    std::vector<StoreEntry> heavy;  // 100 strings of 1000 bytes: within each limit, past the body's
    // 100,000 bytes of text alone, against the 64 KiB a copy may have.
    for (int i = 0; i < 100; ++i) heavy.push_back({"S" + std::to_string(i), std::string(1000, 'x')});
    // NaN and infinity are refused because JSON has no number for either.
    const Case cases[] = {
        {"too many entries", many, "at most 256"},
        {"long key", {{std::string(65, 'K'), std::int32_t{1}}}, "longer than 64"},
        {"long string", {{"A", std::string(1025, 'x')}}, "at most 1024"},
        {"not utf-8", {{"A", std::string("\xff")}}, "not UTF-8"},
        {"nan", {{"A", std::numeric_limits<float>::quiet_NaN()}}, "cannot carry"},
        {"infinity", {{"A", std::numeric_limits<float>::infinity()}}, "cannot carry"},
        {"body too large", heavy, "bytes; at most"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(CopyBody(c.record, 1, "1.0.0", why), "") << c.name;
        EXPECT_NE(why.find(c.reasonHas), std::string::npos) << c.name << ": " << why;
    }
    // The device keys do not count toward the limits: they never travel.
    std::vector<StoreEntry> full(many.begin(), many.begin() + 256);
    // The store now holds 257 entries, of which 256 travel. Counting before the device keys are
    // taken out would refuse this record.
    full.push_back({"ONLINE_BACKUP", std::int32_t{1}});
    std::string why;
    EXPECT_NE(CopyBody(full, 1, "1.0.0", why), "") << why;
}

}  // namespace
}  // namespace pi::cloud
