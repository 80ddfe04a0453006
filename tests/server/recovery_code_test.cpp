// Recovery codes: 100 bits from OpenSSL's generator, 20 base32 characters in four groups,
// read back however a player types them, and kept only as a hash.
#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <cstring>
#include <regex>
#include <set>

#include "server/recovery_code.h"

namespace pi::server {
namespace {

// OpenSSL's generator replaced for a test, to show the code's bits come from RAND_bytes.
// The replacement API is deprecated in OpenSSL 3 and is used here alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
int fillByte = 0;
bool fail = false;
int FixedBytes(unsigned char* out, int n) {
    if (fail) return 0;
    std::memset(out, fillByte, static_cast<std::size_t>(n));
    return 1;
}
int FixedStatus() { return 1; }
const RAND_METHOD kFixed = {nullptr, FixedBytes, nullptr, nullptr, FixedBytes, FixedStatus};

class FixedRandom {
public:
    FixedRandom() {
        before_ = RAND_get_rand_method();
        RAND_set_rand_method(&kFixed);
    }
    ~FixedRandom() { RAND_set_rand_method(before_); }

private:
    const RAND_METHOD* before_;
};
#pragma GCC diagnostic pop

TEST(RecoveryCode, IsTwentyBase32CharactersInFourGroupsAndNeverRepeats) {
    const std::regex shape("[0-9A-HJKMNP-TV-Z]{5}-[0-9A-HJKMNP-TV-Z]{5}-[0-9A-HJKMNP-TV-Z]{5}-[0-9A-HJKMNP-TV-Z]{5}");
    std::set<std::string> seen;
    std::array<int, 32> perSymbol{};
    for (int i = 0; i < 2000; ++i) {
        const auto code = NewRecoveryCode();
        ASSERT_TRUE(code);
        ASSERT_TRUE(std::regex_match(*code, shape)) << *code;
        EXPECT_TRUE(seen.insert(*code).second) << "repeated: " << *code;
        for (char c : *code)
            if (c != '-') ++perSymbol[std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ").find(c)];
    }
    // 40,000 symbols spread over 32: each about 1,250; a generator stuck on a few shows here.
    for (int n : perSymbol) EXPECT_NEAR(n, 1250, 250);
}

TEST(RecoveryCode, ItsBitsComeFromOpenSslsGenerator) {
    FixedRandom fixed;
    fillByte = 0xff;
    EXPECT_EQ(NewRecoveryCode().value_or(""), "ZZZZZ-ZZZZZ-ZZZZZ-ZZZZZ");
    fillByte = 0x00;
    EXPECT_EQ(NewRecoveryCode().value_or(""), "00000-00000-00000-00000");
    fillByte = 0x84;  // 10000100 repeated: the bits are read in order, five at a time
    EXPECT_EQ(NewRecoveryCode().value_or(""), "GJ289-144GJ-28914-4GJ28");
    fail = true;  // no randomness: no code rather than a guessable one
    EXPECT_FALSE(NewRecoveryCode());
    fail = false;
}

TEST(RecoveryCode, IsReadAsTypedInAnyCaseWithLookAlikes) {
    struct Case {
        const char* typed;
        const char* normal;  // "" for not a code
    } cases[] = {
        {"ABCDE-FGHJK-MNPQR-STVWX", "ABCDEFGHJKMNPQRSTVWX"},
        {"abcde fghjk mnpqr stvwx", "ABCDEFGHJKMNPQRSTVWX"},
        {"ABCDEFGHJKMNPQRSTVWX", "ABCDEFGHJKMNPQRSTVWX"},
        {"O0OOO-IiLl1-00000-00000", "00000111110000000000"},
        {"ABCDE-FGHJK-MNPQR-STVW", ""},    // 19
        {"ABCDE-FGHJK-MNPQR-STVWXY", ""},  // 21
        {"ABCDE-FGHJK-MNPQR-STVWU", ""},   // U is no symbol
        {"ABCDE_FGHJK-MNPQR-STVWX", ""},   // other punctuation
        {"ABCDE-FGHJK-MNPQR-STVW\xc3\x98", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseRecoveryCode(c.typed).value_or(""), c.normal) << c.typed;
}

TEST(RecoveryCode, HashIsSha256OfTheNormalForm) {
    // SHA-256("00000000000000000000"), as sha256sum prints it.
    const auto h = RecoveryCodeHash("00000000000000000000");
    char hex[65];
    for (int i = 0; i < 32; ++i) std::snprintf(hex + 2 * i, 3, "%02x", h[static_cast<std::size_t>(i)]);
    EXPECT_STREQ(hex, "a7d351f3de399c746064a53c69959ab10312a003ec63985bcd86fb6dc1c402d5");
}

}  // namespace
}  // namespace pi::server
