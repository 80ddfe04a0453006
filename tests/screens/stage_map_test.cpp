// The stage map: which walk starts for the stored level, the check marks the walk
// ticks, what opens at its end, the ending from level 10 up and the absent key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/progress_keys.h"
#include "platform/anim/animator.h"
#include "screens/game_step_manager_ctrl.h"
#include "screens/stage_walk_animation.h"
#include "screens_fixture.h"
#include "tests/support/case_names.h"

namespace pi::test {
namespace {

class StageMapTest : public ScreensTest {
protected:
    GameStepManagerCtrl& map() { return Controller<GameStepManagerCtrl>(); }
    /// Builds the map for `level` without running a frame.
    void Build(int level) {
        store.SetInt(keys::POOPOO_GAMELEVEL, level);
        engine.LoadSceneNow("SelectScene");
    }
    bool MarkShown(int step) { return map().MarkCheck_Array[static_cast<std::size_t>(step - 1)]->activeSelf(); }
    /// Lets the whole walk to `level` play out.
    void Walk(int level) { Run(StageWalkSeconds(StageWalkLayout{}, level) + 0.2); }
};

struct Level {
    int level;
    const char* opens;  // the screen after the walk
};
class StageMapWalk : public StageMapTest, public ::testing::WithParamInterface<Level> {};

TEST_P(StageMapWalk, SetsTheStepsTriggerTicksTheStepsPassedAndOpensTheGameUpToEight) {
    const Level& c = GetParam();
    Build(c.level);
    const std::string trigger = "tri_Step_" + std::to_string(c.level);
    Animator& figure = *map().Player_Animator;
    EXPECT_TRUE(figure.IsTriggerSet(trigger));
    for (int other = 1; other <= 9; ++other) {
        if (other != c.level) {
            EXPECT_FALSE(figure.IsTriggerSet("tri_Step_" + std::to_string(other)));
        }
    }
    engine.Frame(kFrame);
    EXPECT_EQ(figure.currentState(), "Walk_" + std::to_string(c.level));
    Run(StageWalkSeconds(StageWalkLayout{}, c.level) - 0.2);  // the figure stands on its step
    for (int step = 1; step <= 9; ++step) EXPECT_EQ(MarkShown(step), step < c.level) << "step " << step;
    EXPECT_EQ(Pending(), "");
    Run(0.4);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Table, StageMapWalk,
                         ::testing::Values(Level{1, "GameScene"}, Level{5, "GameScene"}, Level{8, "GameScene"},
                                           Level{9, "SelectScene"}),
                         [](const auto& c) { return "Stage" + std::to_string(c.param.level); });

TEST_F(StageMapTest, AtLevelEightTheNinthMarkStaysHidden) {
    Build(8);
    map().SetAchievementCourse(9);
    EXPECT_FALSE(MarkShown(9));
    map().SetAchievementCourse(8);
    EXPECT_TRUE(MarkShown(8));
    EXPECT_EQ(map().MarkCheck_Array[7]->GetComponent<Animator>()->currentState(), "Mark_Check_Anim");
}

TEST_F(StageMapTest, AtLevelNineTheNinthMarkShowsAndNothingOpens) {
    Build(9);
    map().SetAchievementCourse(9);
    EXPECT_TRUE(MarkShown(9));
    EXPECT_EQ(map().MarkCheck_Array[8]->GetComponent<Animator>()->currentState(), "Mark_Check_Anim");
    map().MoveGameStage();
    EXPECT_EQ(Pending(), "");
}

TEST_F(StageMapTest, AtLevelNineTheFinalStageCardOpensTheGameByHand) {
    Build(9);
    engine.Frame(kFrame);
    EXPECT_FALSE(Shown("go_FinalStage"));
    Walk(9);
    ASSERT_TRUE(Shown("go_FinalStage"));
    EXPECT_EQ(Pending(), "");
    ASSERT_TRUE(Tap("GoSelectedScene(GameScene)"));
    EXPECT_EQ(Pending(), "GameScene");
}

// A tap skips the walk: the same marks tick and the same screen opens, at once; a tap
// once the walk is over changes nothing.
TEST_F(StageMapTest, ATapSkipsTheWalkToTheSameEnd) {
    for (const Level c : {Level{1, "GameScene"}, Level{6, "GameScene"}, Level{9, "SelectScene"}}) {
        Build(c.level);
        engine.Frame(kFrame);
        ASSERT_TRUE(Tap("ClickSkipWalk")) << c.level;
        for (int step = 1; step <= 9; ++step) EXPECT_EQ(MarkShown(step), step < c.level) << c.level << " step " << step;
        EXPECT_EQ(map().Player_Animator->currentState(), "Stand_" + std::to_string(c.level));
        EXPECT_EQ(Shown("go_FinalStage"), c.level == 9);
        EXPECT_EQ(Pending(), c.level <= 8 ? "GameScene" : "") << c.level;
        if (c.level == 9) {
            EXPECT_TRUE(Tap("ClickSkipWalk"));  // standing on step 9: nothing more happens
            Run(1);
            EXPECT_EQ(Pending(), "");
        }
        engine.Frame(kFrame);
        EXPECT_EQ(engine.scenes().ActiveSceneName(), c.opens) << c.level;
    }
}

// A record that went past 10 (two wins counted for one, in older versions) is a
// finished run too, never a map that opens nothing.
TEST_F(StageMapTest, FromLevelTenUpTheEndingLoadsBeforeAnyAnimation) {
    for (int level : {10, 11, 2147483647}) {
        Build(level);
        EXPECT_EQ(Pending(), "GameFinish") << level;
        for (int step = 1; step <= 9; ++step)
            EXPECT_FALSE(map().Player_Animator->IsTriggerSet("tri_Step_" + std::to_string(step))) << level;
        engine.Frame(kFrame);
        EXPECT_EQ(engine.scenes().ActiveSceneName(), "GameFinish") << level;
    }
}

TEST_F(StageMapTest, LevelsBelowTheCourseStartAndOpenNothing) {
    for (int level : {0, -3}) {
        Build(level);
        for (int step = 1; step <= 9; ++step)
            EXPECT_FALSE(map().Player_Animator->IsTriggerSet("tri_Step_" + std::to_string(step))) << level;
        Run(6);
        EXPECT_EQ(Pending(), "") << level;
        EXPECT_EQ(map().Player_Animator->currentState(), "Idle") << level;
    }
}

TEST_F(StageMapTest, AnAbsentLevelIsWrittenAsOneAndTheWalkToStepOneStarts) {
    engine.LoadSceneNow("SelectScene");
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL, -1), 1);
    EXPECT_EQ(map().PooPooGameLevel, 1);
    EXPECT_TRUE(map().Player_Animator->IsTriggerSet("tri_Step_1"));
}

TEST_F(StageMapTest, AnAbsentLevelIsFlushedIntoTheRecordFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pi-map-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        KeyValueStore file((dir / "progress.db").string());
        SetPrefs(&file);
        file.SetInt(keys::BEST_SCORE, 7);  // something in the write-ahead log
        ASSERT_GT(std::filesystem::file_size(dir / "progress.db-wal"), 0u);
        engine.LoadSceneNow("SelectScene");
        // The flush moves the log into the database file and empties it.
        EXPECT_EQ(std::filesystem::file_size(dir / "progress.db-wal"), 0u);
        EXPECT_EQ(file.GetInt(keys::POOPOO_GAMELEVEL), 1);
        engine.Shutdown();
        SetPrefs(&store);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(StageMapTest, AStoredLevelIsNotWrittenBack) {
    Build(4);
    const auto before = store.Entries().size();
    Walk(4);
    EXPECT_EQ(store.Entries().size(), before);
    EXPECT_EQ(store.GetInt(keys::POOPOO_GAMELEVEL), 4);
}

}  // namespace
}  // namespace pi::test
