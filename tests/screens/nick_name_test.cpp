// The main menu's nickname, edited in place: typing, Backspace, Return, Escape, a tap
// elsewhere, blank and over-long names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress_keys.h"
#include "screens/nick_name_edit_ctrl.h"
#include "screens_fixture.h"

namespace pi::test {
namespace {

class NickNameTest : public ScreensTest {
protected:
    // One frame in which `typed` arrives and `key` (if any) is pressed.
    void Frame(const std::string& typed, const std::string& key = "") {
        input().TypeText(typed);
        if (!key.empty()) input().KeyDown(key);
        engine.Frame(kFrame);
        if (!key.empty()) input().KeyUp(key);
    }
    // Ends the editing by `how`: "return", "escape" or "tap" (a tap on the menu elsewhere).
    void End(const std::string& how) {
        if (how != "tap") return Frame("", how);
        input().Pointer({PointerEvent::Kind::Down, 1, {540, 1500}});
        input().Pointer({PointerEvent::Kind::Up, 1, {540, 1500}});
        engine.Frame(kFrame);
    }
};

TEST_F(NickNameTest, TypedNamesAreKeptOnReturnOrATapElsewhereAndDroppedOnEscape) {
    const struct {
        const char* what;
        std::vector<std::string> typed;  // one frame each; "<bs>" is a Backspace
        const char* end;                 // "return", "escape" or "tap" (a tap on the menu elsewhere)
        const char* stored;              // NICK_NAME afterwards
    } cases[] = {
        {"typing goes after the name", {"Kim"}, "return", "OldKim"},
        {"a Korean name in its place", {"<bs>", "<bs>", "<bs>", "똥침", "왕"}, "return", "똥침왕"},
        {"Backspace takes a whole character", {"<bs>", "<bs>", "<bs>", "똥침왕", "<bs>", "군"}, "return", "똥침군"},
        {"Escape keeps the old name", {"Nobody"}, "escape", "Old"},
        {"a blank name keeps the old one", {"<bs>", "<bs>", "<bs>", "   "}, "return", "Old"},
        {"spaces at the ends go", {"<bs>", "<bs>", "<bs>", "  Kim  "}, "return", "Kim"},
        {"twelve characters at most", {"가나다라마바사아자차카타파하"}, "return", "Old가나다라마바사아자"},
        {"a tap elsewhere keeps the name", {"Lee"}, "tap", "OldLee"},
    };
    for (const auto& c : cases) {
        store.SetString(keys::NICK_NAME, "Old");
        Open("StartGame");
        ASSERT_TRUE(Tap("ClickEditNickName")) << c.what;
        EXPECT_TRUE(input().textInputActive()) << c.what;
        EXPECT_EQ(TextOf("txt_NickName"), "Old|") << c.what;  // the caret after the name being edited
        engine.Frame(kFrame);
        for (const std::string& t : c.typed) Frame(t == "<bs>" ? "" : t, t == "<bs>" ? "backspace" : "");
        End(c.end);
        EXPECT_FALSE(Controller<NickNameEditCtrl>().editing()) << c.what;
        EXPECT_FALSE(input().textInputActive()) << c.what;
        EXPECT_EQ(store.GetString(keys::NICK_NAME), c.stored) << c.what;
        EXPECT_EQ(TextOf("txt_NickName"), c.stored) << c.what;
    }
}

// An input method's syllable still being composed (shown before the caret) belongs to
// the name that is kept, within the twelve characters, and not to the one given back.
TEST_F(NickNameTest, TheSyllableBeingComposedIsKeptWithTheName) {
    const struct {
        const char* what;
        const char* typed;
        const char* end;  // "return", "escape" or "tap"
        const char* stored;
    } cases[] = {
        {"Return", "똥침", "return", "Old똥침왕"},
        {"a tap elsewhere", "똥침", "tap", "Old똥침왕"},
        {"Escape", "똥침", "escape", "Old"},
        {"a full name", "가나다라마바사아자", "return", "Old가나다라마바사아자"},
    };
    for (const auto& c : cases) {
        store.SetString(keys::NICK_NAME, "Old");
        Open("StartGame");
        ASSERT_TRUE(Tap("ClickEditNickName")) << c.what;
        engine.Frame(kFrame);
        Frame(c.typed);
        input().composing = "왕";
        engine.Frame(kFrame);
        EXPECT_EQ(TextOf("txt_NickName"), std::string("Old") + c.typed + "왕|") << c.what;
        End(c.end);
        EXPECT_EQ(store.GetString(keys::NICK_NAME), c.stored) << c.what;
        EXPECT_TRUE(input().composing.empty()) << c.what;
    }
}

// What arrives in the frame of a Return or of a tap elsewhere still counts: an input
// method commits its last syllable just before the key that ends the name.
TEST_F(NickNameTest, TextTypedInTheFrameThatEndsTheNameIsKept) {
    store.SetString(keys::NICK_NAME, "Old");
    Open("StartGame");
    ASSERT_TRUE(Tap("ClickEditNickName"));
    engine.Frame(kFrame);
    Frame("Kim", "return");
    EXPECT_EQ(store.GetString(keys::NICK_NAME), "OldKim");

    ASSERT_TRUE(Tap("ClickEditNickName"));
    engine.Frame(kFrame);
    input().TypeText("!");
    input().Pointer({PointerEvent::Kind::Down, 1, {540, 1500}});
    engine.Frame(kFrame);
    EXPECT_EQ(store.GetString(keys::NICK_NAME), "OldKim!");
}

// The default name is not edited letter by letter: typing starts from nothing.
TEST_F(NickNameTest, TheDefaultNameMakesRoomForANewOne) {
    Open("StartGame");
    ASSERT_TRUE(Tap("ClickEditNickName"));
    EXPECT_EQ(TextOf("txt_NickName"), "|");
    Frame("");
    Frame("", "escape");
    EXPECT_FALSE(store.HasKey(keys::NICK_NAME));
    EXPECT_EQ(TextOf("txt_NickName"), "MY Nickname(닉네임)");
}

}  // namespace
}  // namespace pi::test
