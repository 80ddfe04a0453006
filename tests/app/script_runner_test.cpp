/*
 * Plays short scripts against a two-scene engine and checks the exit code, the error text and the
 * effect on scenes, widgets, input and game time. A runner is loaded with the script text, then
 * its BeforeFrame is called ahead of each engine frame until it reports that it has finished. Exit
 * code 0 stands for a script that ran through, 1 for an expectation or wait that failed and 2 for
 * a line that could not be understood. The last test covers reading a script from disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene must be registered before it is loaded below. Its builder runs again on a
        // later load, which points status at the new label.
        engine.scenes().Register("Menu", [this](World& w) {
            GameObject& label = w.CreateObject("txt_Status");
            status = &label.AddComponent<Text>("idle");
            GameObject& button = w.CreateObject("ClickStartGame");
            Button& b = button.AddComponent<Button>();
            b.onClick = [this] {
                status->SetText("started");
                engine.scenes().LoadScene("Map");
            };
            GameObject& hidden = w.CreateObject("go_Alert_Message");
            // Nothing activates this object, so a script that waits for it to become visible has
            // to time out.
            hidden.SetActive(false);
        });
        engine.scenes().Register("Map", [](World& w) { w.CreateObject("map"); });
        engine.LoadSceneNow("Menu");
    }
    // Runs the script to its end (or `maxFrames`); the exit code.
    int Run(const std::string& script, int maxFrames = 2000) {
        // The runner is new for each call but the engine is not, so scene, game time and input
        // state carry over between calls within one test.
        ScriptRunner runner(engine, {}, out, err);
        if (!runner.Load(script)) return *runner.exitCode();
        for (int i = 0; i < maxFrames && !runner.finished(); ++i) {
            runner.BeforeFrame(1.0 / 60);
            // The script may end inside BeforeFrame. Leaving here avoids one more engine frame,
            // which would break the exact frame count in the wait test.
            if (runner.finished()) break;
            engine.Frame(1.0 / 60);
        }
        // -1 means the script was still going after maxFrames; the default of 2000 frames is about
        // 33 seconds.
        return runner.exitCode().value_or(-1);
    }
    Engine engine;
    // Points into the Menu scene, so it is usable only while the objects of that scene exist.
    Text* status = nullptr;
    std::ostringstream out, err;
};

TEST_F(ScriptRunnerTest, ATapRunsTheButtonAndExpectationsSeeTheResult) {
    EXPECT_EQ(Run("# a comment\n\nexpect text txt_Status idle\ntap ClickStartGame\nexpect text txt_Status started\n"
                  "wait scene Map 1\nexpect scene Map\nquit\n"),
              0)
        << err.str();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Map");
}

TEST_F(ScriptRunnerTest, WaitLetsExactlyThatMuchGameTimePass) {
    EXPECT_EQ(Run("wait 1\nquit\n"), 0);
    // 60 frames of 1/60 s make the one second, and quit must not add another frame.
    EXPECT_NEAR(engine.time().time, 1.0, 1e-9);
    EXPECT_EQ(engine.time().frameCount, 60);
}

TEST_F(ScriptRunnerTest, BadLinesExitWithTwoNamingTheLine) {
    // The two entries with an explicit length hold a zero byte. Without the lengths of 12 and 8
    // the string would end at that byte and the junk after it would not be tested.
    const std::string bad[] = {"wait\n", "wait soon\n", "tap\n", "key press space\n", "joystick 3\n", "fly away\n",
                               "wait scene Map\n", "bot maybe\n", "expect\n", "focus\n", "focus away\n",
                               // numbers are whole words, finite and in range
                               std::string("wait 5\0junk\n", 12), "wait 5s\n", "wait inf\n", "wait nan\n",
                               "wait 1e300\n", "wait -1\n", "back inf\n", "joystick nan\n",
                               // a key must be one the keyboard can send
                               "key down spcae\n", "key down Space\n", "key up\n", std::string("tap A\0B\n", 8)};
    for (const std::string& line : bad) {
        err.str("");
        EXPECT_EQ(Run("wait 0.1\n" + line), 2) << line;
        EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    }
}

TEST_F(ScriptRunnerTest, ATrailingCommentIsNotPartOfTheCommand) {
    EXPECT_EQ(Run("expect text txt_Status idle   # before the tap\ntap ClickStartGame #start\n"
                  "expect text txt_Status started\t# after it\nwait 0.5 # settle\nkey down space # shoot\n"
                  "quit # done\n"),
              0)
        << err.str();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Map");
    // A '#' inside a word is text; "\#" is a '#' at the start of a word.
    engine.LoadSceneNow("Menu");
    // The reload above has replaced the label, so this sets the text on the new one. In the script
    // below, "\\#2" in C++ is \#2 to the runner and must compare equal to "#2".
    status->SetText("no.#1 #2");
    EXPECT_EQ(Run("expect text txt_Status no.#1 \\#2 # a comment\n"), 0) << err.str();
}

TEST_F(ScriptRunnerTest, KeyNamesAreTheOnesTheKeyboardSends) {
    for (const char* key : {"space", "left", "right", "a", "d", "escape", "back", "return", "f1", "tab", "7"})
        EXPECT_EQ(Run(std::string("key down ") + key + "\nkey up " + key + "\nquit\n"), 0) << key << err.str();
}

TEST_F(ScriptRunnerTest, FailedExpectationsAndTimeoutsExitWithOne) {
    EXPECT_EQ(Run("expect scene Map\n"), 1);
    EXPECT_EQ(Run("expect text txt_Status busy\n"), 1);
    EXPECT_EQ(Run("tap NoSuchButton\n"), 1);
    EXPECT_EQ(Run("wait visible go_Alert_Message 0.5\nquit\n"), 1);
    // The four runs share one clock, so this total also shows that the first three failed without
    // spending noticeable game time.
    EXPECT_NEAR(engine.time().time, 0.5, 0.05);
}

TEST_F(ScriptRunnerTest, KeysJoystickAndBackKeyReachTheInput) {
    Input& input = engine.System<Input>();
    input.platform = Platform::Android;
    ScriptRunner runner(engine, {}, out, err);
    ASSERT_TRUE(runner.Load("key down space\njoystick -0.5\nback 0.5\nwait 1\njoystick off\nkey up space\nquit\n"));
    // One call works through the first three commands and stops at the wait, so their effects can
    // be checked before any frame has run.
    runner.BeforeFrame(1.0 / 60);
    EXPECT_TRUE(input.GetKey("space"));
    EXPECT_FLOAT_EQ(input.scriptedJoystick, -0.5f);
    EXPECT_TRUE(input.IsBackKeyDown());
    // 40 frames are about 0.67 s: past the 0.5 s of the back key, but still inside the one-second
    // wait, so the script has not reached "joystick off".
    for (int i = 0; i < 40; ++i) {
        engine.Frame(1.0 / 60);
        runner.BeforeFrame(1.0 / 60);
    }
    EXPECT_FALSE(input.IsBackKeyDown());  // held for 0.5 s only
    // Here the frame comes before BeforeFrame, so no frame follows the last commands and the key
    // release can still be seen as new.
    while (!runner.finished()) {
        engine.Frame(1.0 / 60);
        runner.BeforeFrame(1.0 / 60);
    }
    EXPECT_FALSE(input.HasScriptedJoystick());
    EXPECT_TRUE(input.GetKeyUp("space"));  // released this frame
}

TEST_F(ScriptRunnerTest, FocusLostPausesTheGameUntilFocusComesBackAndLetsGoOfKeys) {
    Input& input = engine.System<Input>();
    ScriptRunner runner(engine, {}, out, err);
    ASSERT_TRUE(runner.Load("key down left\nwait 0.5\nfocus lost\nwait 2\nfocus gained\nwait 0.5\nquit\n"));
    double pausedSeconds = 0;
    while (!runner.finished()) {
        runner.BeforeFrame(1.0 / 60);
        if (runner.finished()) break;
        // Checked after BeforeFrame, which is where the focus commands take effect, so each paused
        // frame is counted from the first one on.
        if (engine.IsPausedBy(PauseReason::Focus)) {
            pausedSeconds += 1.0 / 60;
            EXPECT_FALSE(input.GetKey("left")) << "a key held when the focus went is let go";
        }
        engine.Frame(1.0 / 60);
    }
    // The script's own wait goes on during the pause, or "focus gained" would not be reached. The
    // margin of one and a half frames allows for rounding of the waits.
    EXPECT_NEAR(pausedSeconds, 2.0, 1.5 / 60);
    EXPECT_FALSE(engine.paused());
    EXPECT_NEAR(engine.time().time, 1.0, 1.5 / 60) << "the two seconds without focus were no game time";
}

TEST(ScriptFileTest, OnlyARegularFileIsReadAsAScript) {
    test::TempDir dir;
    test::WriteBytes(dir / "play.txt", "wait 1\nquit\n");
    test::WriteBytes(dir / "empty.txt", "");
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::string text, error;
    ASSERT_TRUE(ReadScriptFile(dir / "play.txt", text, error)) << error;
    EXPECT_EQ(text, "wait 1\nquit\n");
    // An empty file is a valid script. The text still holds the previous one, so this also checks
    // that it is replaced.
    ASSERT_TRUE(ReadScriptFile(dir / "empty.txt", text, error)) << error;
    EXPECT_EQ(text, "");
    // A FIFO would block the game until something writes to it: refused before it is opened.
    for (const char* name : {"folder", "pipe", "missing.txt"}) {
        // Cleared so that the path found in the message comes from this refusal.
        error.clear();
        EXPECT_FALSE(ReadScriptFile(dir / name, text, error)) << name;
        EXPECT_NE(error.find(dir / name), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace pi
