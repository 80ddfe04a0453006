// A game from the world table watched on the running game: it plays to its own end on a record
// of its own, then the screen it came from opens again on the player's record, untouched.
#include <gtest/gtest.h>

#include "game/game_bot.h"
#include "scenes/replay_watch.h"
#include "tests/scenes/replay_fixture.h"

namespace pi {
namespace {

// The record as lines, to compare before and after.
std::vector<std::string> Lines(const KeyValueStore& store) {
    std::vector<std::string> lines;
    for (const StoreEntry& e : store.Entries()) {
        std::string value;
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) value = std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&e.value)) value = std::to_string(*f);
        else value = std::get<std::string>(e.value);
        lines.push_back(e.key + "=" + value);
    }
    return lines;
}

class ReplayWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        record.SetInt(keys::BEST_SCORE, 7);
        record.SetInt(keys::VACCINE_COUNT, 5);
        record.SetInt(keys::POOPOO_GAMELEVEL, 4);
        SetPrefs(&record);
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("GameRank");
    }
    void TearDown() override {
        engine.Shutdown();
        SetPrefs(nullptr);
    }
    // Frames as the application plays them; the scenes seen on the way.
    std::vector<std::string> Watch(int maxFrames) {
        std::vector<std::string> seen;
        ReplayWatch& watch = engine.System<ReplayWatch>();
        for (int i = 0; i < maxFrames && (i == 0 || watch.watching()); ++i) {
            engine.Frame(watch.BeforeFrame(1.0 / 60));
            if (seen.empty() || seen.back() != engine.scenes().ActiveSceneName())
                seen.push_back(engine.scenes().ActiveSceneName());
        }
        return seen;
    }

    KeyValueStore record;
    Engine engine;
};

TEST_F(ReplayWatchTest, TheGamePlaysToItsEndAndThePlayersRecordIsGivenBackUntouched) {
    const auto recorded = test::RecordGame({.stage = 1, .seed = 3});
    ASSERT_TRUE(recorded);
    SetPrefs(&record);  // recording the game used a record of its own
    const auto before = Lines(record);
    GameBot::enabled =
        true;  // as with --bot: the watched game is played by its own inputs, and the bot comes back after
    ReplayWatch& watch = engine.System<ReplayWatch>();
    ASSERT_TRUE(watch.Request(recorded->file, "GameRank"));
    const auto seen = Watch(static_cast<int>(recorded->replay.outcome.frames) + 600);
    EXPECT_FALSE(watch.watching());
    EXPECT_EQ(seen, (std::vector<std::string>{"GameScene", "GameRank"}));
    EXPECT_EQ(&Prefs(), &record);
    EXPECT_EQ(Lines(record), before);  // the watched game's score and coins went into its own record
    EXPECT_TRUE(GameBot::enabled);
    GameBot::enabled = false;
    // The scene hook is the application's own again: a later game is recorded as before.
    Watch(2);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "GameRank");
}

TEST_F(ReplayWatchTest, AFileThatIsNoReplayIsRefusedAndNothingChanges) {
    ReplayWatch& watch = engine.System<ReplayWatch>();
    EXPECT_FALSE(watch.Request({'n', 'o', 't'}, "GameRank"));
    EXPECT_FALSE(watch.watching());
    Watch(3);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "GameRank");
    EXPECT_EQ(&Prefs(), &record);
}

}  // namespace
}  // namespace pi
