#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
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
            hidden.SetActive(false);
        });
        engine.scenes().Register("Map", [](World& w) { w.CreateObject("map"); });
        engine.LoadSceneNow("Menu");
    }
    // Runs the script to its end (or `maxFrames`); the exit code.
    int Run(const std::string& script, int maxFrames = 2000) {
        ScriptRunner runner(engine, {}, out, err);
        if (!runner.Load(script)) return *runner.exitCode();
        for (int i = 0; i < maxFrames && !runner.finished(); ++i) {
            runner.BeforeFrame(1.0 / 60);
            if (runner.finished()) break;
            engine.Frame(1.0 / 60);
        }
        return runner.exitCode().value_or(-1);
    }
    Engine engine;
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
    EXPECT_NEAR(engine.time().time, 1.0, 1e-9);
    EXPECT_EQ(engine.time().frameCount, 60);
}

TEST_F(ScriptRunnerTest, BadLinesExitWithTwoNamingTheLine) {
    const char* bad[] = {"wait\n", "wait soon\n", "tap\n", "key press space\n", "joystick 3\n", "fly away\n",
                         "wait scene Map\n", "bot maybe\n", "expect\n", "focus\n", "focus away\n"};
    for (const char* line : bad) {
        err.str("");
        EXPECT_EQ(Run(std::string("wait 0.1\n") + line), 2) << line;
        EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    }
}

TEST_F(ScriptRunnerTest, FailedExpectationsAndTimeoutsExitWithOne) {
    EXPECT_EQ(Run("expect scene Map\n"), 1);
    EXPECT_EQ(Run("expect text txt_Status busy\n"), 1);
    EXPECT_EQ(Run("tap NoSuchButton\n"), 1);
    EXPECT_EQ(Run("wait visible go_Alert_Message 0.5\nquit\n"), 1);
    EXPECT_NEAR(engine.time().time, 0.5, 0.05);
}

TEST_F(ScriptRunnerTest, KeysJoystickAndBackKeyReachTheInput) {
    Input& input = engine.System<Input>();
    input.platform = Platform::Android;
    ScriptRunner runner(engine, {}, out, err);
    ASSERT_TRUE(runner.Load("key down space\njoystick -0.5\nback 0.5\nwait 1\njoystick off\nkey up space\nquit\n"));
    runner.BeforeFrame(1.0 / 60);
    EXPECT_TRUE(input.GetKey("space"));
    EXPECT_FLOAT_EQ(input.scriptedJoystick, -0.5f);
    EXPECT_TRUE(input.IsBackKeyDown());
    for (int i = 0; i < 40; ++i) {
        engine.Frame(1.0 / 60);
        runner.BeforeFrame(1.0 / 60);
    }
    EXPECT_FALSE(input.IsBackKeyDown());  // held for 0.5 s only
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
        if (engine.IsPausedBy(PauseReason::Focus)) {
            pausedSeconds += 1.0 / 60;
            EXPECT_FALSE(input.GetKey("left")) << "a key held when the focus went is let go";
        }
        engine.Frame(1.0 / 60);
    }
    EXPECT_NEAR(pausedSeconds, 2.0, 1.5 / 60);
    EXPECT_FALSE(engine.paused());
    EXPECT_NEAR(engine.time().time, 1.0, 1.5 / 60) << "the two seconds without focus were no game time";
}

}  // namespace
}  // namespace pi
