// A cloud copy's body is checked whole: what is stored is a well-formed record copy.
#include <gtest/gtest.h>

#include "server/save_copy.h"

namespace pi::server {
namespace {

// Feeds ReadSaveCopy bodies written as raw text and checks what it keeps and what it refuses. Copy
// joins the head and the entries by hand instead of using a JSON library, so a test can leave out
// a field, give it the wrong type or put in bytes that no serialiser would write. A good body
// gives a value with its versions and entries; a refused one gives no value and a reason.
std::string Copy(const std::string& entries,
                 const std::string& head = R"("format": 1, "game_version": "1.0.0", "client_version": 4)") {
    return "{" + head + R"(, "entries": [)" + entries + "]}";
}

TEST(SaveCopy, KeepsEveryTypeOfEntryAsSent) {
    std::string reason;
    // The numbers sit at the edges: -2147483648 is the lowest 32-bit int and 3.4028235e38 the
    // largest float. The refusal table goes past them with 2147483648 and 1e39.
    const auto copy = ReadSaveCopy(Copy(R"({"key": "COIN_COUNT", "type": "int", "value": -2147483648},
        {"key": "MUSIC_VOLUME", "type": "float", "value": 0.1},
        {"key": "PLAYER_UPGRADE_PERCENT", "type": "float", "value": 3.4028235e38},
        {"key": "NICK_NAME", "type": "string", "value": "똥 \"king\""})"),
                                   reason);
    ASSERT_TRUE(copy) << reason;
    EXPECT_EQ(copy->gameVersion, "1.0.0");
    EXPECT_EQ(copy->clientVersion, 4);
    // Compares text and not values, so a 0.1 that had passed through a float and come out as
    // 0.10000000149011612 would fail.
    EXPECT_EQ(
        copy->entries.dump(),
        R"([{"key":"COIN_COUNT","type":"int","value":-2147483648},{"key":"MUSIC_VOLUME","type":"float","value":0.1},)"
        R"({"key":"PLAYER_UPGRADE_PERCENT","type":"float","value":3.4028235e+38},)"
        R"({"key":"NICK_NAME","type":"string","value":"똥 \"king\""}])");
    EXPECT_TRUE(ReadSaveCopy(Copy(""), reason)) << "an empty record is a record";
}

TEST(SaveCopy, RefusesWhatIsNotAWellFormedCopy) {
    // A valid entry, so that in the cases with a changed head the head is the one fault.
    const std::string entry = R"({"key": "K", "type": "int", "value": 1})";
    std::string many;
    // The keys K0 to K256 all differ and the body is only about 11 KB, so neither the repeated key
    // rule nor the body size can be what refuses it.
    for (int i = 0; i < 257; ++i)
        many += (i ? "," : "") + std::string(R"({"key": "K)") + std::to_string(i) + R"(", "type": "int", "value": 1})";
    // In the case that is not UTF-8, the byte e9 is added outside the raw string, where escapes
    // are not read. It opens a three-byte sequence, but a quote follows it.
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"not json", "hello"},
        {"cut short", Copy(entry).substr(0, 40)},
        {"an array", "[1, 2]"},
        {"format 2", Copy(entry, R"("format": 2, "game_version": "1.0.0", "client_version": 1)")},
        {"no game version", Copy(entry, R"("format": 1, "client_version": 1)")},
        {"negative client version", Copy(entry, R"("format": 1, "game_version": "1.0.0", "client_version": -1)")},
        {"client version as text", Copy(entry, R"("format": 1, "game_version": "1.0.0", "client_version": "3")")},
        {"entries not an array", R"({"format": 1, "game_version": "1.0.0", "client_version": 1, "entries": {}})"},
        {"257 entries", Copy(many)},
        {"an entry without a value", Copy(R"({"key": "K", "type": "int"})")},
        {"an unknown type", Copy(R"({"key": "K", "type": "bool", "value": true})")},
        {"an int as text", Copy(R"({"key": "K", "type": "int", "value": "1"})")},
        {"an int with a fraction", Copy(R"({"key": "K", "type": "int", "value": 1.5})")},
        {"an int past 32 bits", Copy(R"({"key": "K", "type": "int", "value": 2147483648})")},
        {"a float past a float", Copy(R"({"key": "K", "type": "float", "value": 1e39})")},
        {"a string as a number", Copy(R"({"key": "K", "type": "string", "value": 5})")},
        {"a string over 1024 bytes",
         Copy(R"({"key": "K", "type": "string", "value": ")" + std::string(1025, 'a') + "\"}")},
        {"a key over 64 bytes", Copy(R"({"key": ")" + std::string(65, 'K') + R"(", "type": "int", "value": 1})")},
        {"an empty key", Copy(R"({"key": "", "type": "int", "value": 1})")},
        {"a key twice", Copy(entry + "," + entry)},
        {"the recovery code", Copy(R"({"key": "ONLINE_RECOVERY_CODE", "type": "string", "value": "X"})")},
        {"an online switch", Copy(R"({"key": "ONLINE_SCORES", "type": "int", "value": 1})")},
        {"text that is not utf-8",
         Copy(R"({"key": "K", "type": "string", "value": "caf)" + std::string("\xe9") + "\"}")},
        {"over 64 KiB", Copy(R"({"key": "K", "type": "string", "value": ")" + std::string(70000, 'a') + "\"}")},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that it starts empty; a reason left from the case before
        // would satisfy the second check.
        std::string reason;
        EXPECT_FALSE(ReadSaveCopy(c.body, reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
}

}  // namespace
}  // namespace pi::server
