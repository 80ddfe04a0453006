// What may stand in the table as a nickname, and what is refused with its reason.
#include <gtest/gtest.h>

#include "server/nickname.h"

namespace pi::server {
namespace {

struct Case {
    const char* name;
    // A std::string and not a char pointer, because the nul case needs its length of 3 to keep the
    // bytes after the zero.
    std::string text;
    bool ok;
};

TEST(Nickname, TakesTextAndRefusesWhatIsNotPlainText) {
    // The limit counts code points, not bytes. This Korean letter takes three bytes in UTF-8, so
    // forty of them are 120 bytes and still fit, while 41 ASCII letters do not.
    const std::string forty(40, 'a'), fortyKorean = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "똥";
        return s;
    }();
    const Case cases[] = {
        {"plain", "Poop Master", true},
        {"korean", "똥싸개 챔피언", true},
        {"emoji (4 bytes)", "💩 king", true},
        {"sql-looking text is only text", "'); DROP TABLE scores;--", true},
        {"markup is only text", "<script>alert(1)</script>", true},
        {"40 ascii", forty, true},
        {"40 korean (120 bytes)", fortyKorean, true},
        {"41 code points", forty + "b", false},
        {"newline", "a\nb", false},
        {"escape", "a\x1b[31mred", false},
        {"nul", std::string("a\0b", 3), false},
        {"delete", "a\x7f", false},
        {"c1 control", "a\xc2\x85", false},
        {"cut sequence", "a\xe1\x84", false},
        {"lone continuation", "\x80", false},
        {"overlong slash", "\xc0\xaf", false},
        {"surrogate", "\xed\xa0\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"latin-1 byte", "caf\xe9", false},
    };
    for (const Case& c : cases) {
        // No value means accepted; otherwise the value is the reason.
        const auto problem = NicknameProblem(c.text);
        EXPECT_EQ(!problem.has_value(), c.ok) << c.name << ": " << problem.value_or("accepted");
    }
}

TEST(Nickname, ReasonSaysWhatIsWrong) {
    // An accepted nickname becomes an empty text here, so the search fails the test instead of
    // throwing. The three inputs are a control character, a byte that never occurs in UTF-8, and
    // one letter too many.
    EXPECT_NE(NicknameProblem("a\x1b").value_or("").find("U+001B"), std::string::npos);
    EXPECT_NE(NicknameProblem("\xff").value_or("").find("UTF-8"), std::string::npos);
    EXPECT_NE(NicknameProblem(std::string(41, 'x')).value_or("").find("40"), std::string::npos);
}

}  // namespace
}  // namespace pi::server
