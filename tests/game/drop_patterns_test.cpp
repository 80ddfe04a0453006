/*
 * Checks what the chief drops in each pattern and how the controller moves from one pattern to the
 * next. Most tests write the pattern number and its limits straight into the controller, call
 * Tick, and read the new poops, the counters or the music. The cycle runs from an announcement (0)
 * to golden poops (1), another announcement and a special pattern (2 to 7), then starts again.
 * Pushes show up as velocities only after a physics step, so those tests run a frame before they
 * look at a body.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "chief_fixture.h"
#include "core/progress_keys.h"

namespace pi {
namespace {

class DropPatternsTest : public test::ChiefFixture {
protected:
    /// One drop tick of the controller's current pattern; the poops it made.
    int Tick() {
        // The count is taken as a difference because f_MadePoop_Count keeps growing over the whole
        // game. It also holds when poops have been cleared, which counting the living objects
        // would not.
        const float before = gm->f_MadePoop_Count;
        chief->MakePoopByLevel(gm->f_MakingPoop_Level);
        return static_cast<int>(gm->f_MadePoop_Count - before);
    }
    Rigidbody2D& Body(GameObject* poop) { return *poop->GetComponent<Rigidbody2D>(); }
};

// A run of ticks spent in one pattern, and the poops it made.
struct Segment {
    int pattern, ticks, poops;
    friend bool operator==(const Segment&, const Segment&) = default;
};
// GoogleTest prints the segments with this when the two lists differ, so a failure names the
// pattern that went wrong.
std::ostream& operator<<(std::ostream& o, const Segment& s) {
    return o << "{pattern " << s.pattern << ": " << s.ticks << " ticks, " << s.poops << " poops}";
}

TEST_F(DropPatternsTest, AFullCycleOfEveryStageMakesThePoopsOfItsTable) {
    for (int stage = 1; stage <= 8; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        // The stage has to be in the record before the controller is made, since the controller
        // reads it at its start.
        record().SetInt(keys::POOPOO_GAMELEVEL, stage);
        GameManagerCtrl& game = MakeController([&](GameManagerCtrl& g) { g.ctrl_SoundManager = *music; });
        StopAllSequences(game);
        // Tick reads the pattern and the count through gm, so it must point at this stage's
        // controller.
        gm = &game;
        const int LT = static_cast<int>(game.f_MakingPoop_Limit_Time);
        const int CC = static_cast<int>(game.f_MakingPoop_Timing_Continue_Count);
        const int row = 3;  // stars in "*.**"
        std::vector<Segment> expected;
        // The second 2 at the end proves that the specials wrap round after 7. At stage 1, with
        // limit 20 and count 3, golden gives 21 ticks and 20 poops, pattern 2 gives 3 ticks and 9
        // poops, and pattern 5 gives 3 ticks and 18 poops.
        for (int special : {2, 3, 4, 5, 6, 7, 2}) {
            expected.push_back({0, 1, 0});
            expected.push_back({1, LT + 1, LT});  // the last golden tick makes none
            expected.push_back({0, 1, 0});
            const int perTick = special == 2 ? CC : special == 3 ? row : special == 4 ? 1 : 2 * CC;
            if (special == 6) expected.push_back({6, LT + 1, LT});
            else expected.push_back({special, CC, CC * perTick});
        }
        std::vector<Segment> seen;
        // Reaching the expected number of segments is not enough, because the last one may still
        // be running; the loop goes on until the level is back at 0.
        while (seen.size() < expected.size() || (seen.size() == expected.size() && game.f_MakingPoop_Level != 0)) {
            const int pattern = static_cast<int>(game.f_MakingPoop_Level);
            const int made = Tick();
            // Each announcement tick opens its own segment, so two in a row would show up as an
            // extra entry instead of merging into one.
            if (seen.empty() || seen.back().pattern != pattern || pattern == 0) seen.push_back({pattern, 0, 0});
            seen.back().ticks += 1;
            seen.back().poops += made;
            if (seen.size() > expected.size() + 1) break;
            // Keeps the world small over the long run. The tally is not disturbed, as it comes
            // from the controller's counter.
            if (Poops().size() > 150) ClearPoops();
        }
        EXPECT_EQ(seen, expected);
        ClearPoops();
        Destroy(game.gameObject());
        engine.Frame(0.001);
    }
}

TEST_F(DropPatternsTest, PatternCountersRestartWhenAPatternFinishes) {
    // With limit 2 the first two ticks make a poop and the third only closes the pattern. Closing
    // moves the plus value from 0 to 1, so the next announcement picks 1 + 1 = 2.
    gm->f_MakingPoop_Limit_Time = 2;
    gm->f_MakingPoop_Prev_Level = 1;
    gm->f_MakingPoop_Level_Plus_Value = 0;
    gm->f_MakingPoop_Level = 1;
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(chief->f_lastPoopMakingTime, 1);
    Tick();
    EXPECT_EQ(Tick(), 0);  // the tick past the limit ends the pattern
    EXPECT_EQ(chief->f_lastPoopMakingTime, 0);
    EXPECT_EQ(gm->f_MakingPoop_Level, 0);
    EXPECT_EQ(gm->f_MakingPoop_Prev_Level, 1);
    EXPECT_EQ(gm->f_MakingPoop_Level_Plus_Value, 1);
    Tick();  // announce: 1 + the plus value
    EXPECT_EQ(gm->f_MakingPoop_Level, 2);
}

TEST_F(DropPatternsTest, AnUnknownPatternOnlyResetsTheTimer) {
    chief->f_currentPoopMakingTime = 0.7f;
    // Neither 8 nor the fraction 1.5 equals a known pattern, so no poop is made, yet the elapsed
    // time still falls from 0.7 to 0.
    chief->MakePoopByLevel(8);
    chief->MakePoopByLevel(1.5f);
    EXPECT_EQ(gm->f_MadePoop_Count, 0);
    EXPECT_EQ(chief->f_currentPoopMakingTime, 0);
}

TEST_F(DropPatternsTest, EveryPoopGetsTheStagesMassAndGravityAndCounts) {
    gm->f_MakingPoop_Mass = 0.35f;
    gm->f_MakingPoop_Gravity = 0.4f;
    // The three overloads use the current template at the drop point, a template chosen by index,
    // and a given position. They must share the same mass, gravity and counting.
    GameObject& a = chief->CreatePoopGameObjectAndSetting();
    GameObject& b = chief->CreatePoopGameObjectAndSetting(0);
    GameObject& c = chief->CreatePoopGameObjectAndSetting(Vec3{1, 2, 0});
    for (GameObject* g : {&a, &b, &c}) {
        EXPECT_EQ(Body(g).mass(), 0.35f);
        EXPECT_EQ(Body(g).gravityScale(), 0.4f);
    }
    EXPECT_EQ(a.name, "golden");
    EXPECT_EQ(b.name, "plain");
    EXPECT_EQ(a.transform().position(), chief->go_SpawnObject->transform().position());
    EXPECT_EQ(c.transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(gm->f_MadePoop_Count, 3);
}

TEST_F(DropPatternsTest, RowPositionsStartAtMinusTwoPointFour) {
    const Vec3 drop = chief->go_SpawnObject->transform().position();
    // Columns are 0.6 apart: the star at index 0 lands at -2.4 and the one at index 9 at -2.4 + 9
    // x 0.6 = 3.0. The poops exist as soon as StartSequence returns, so no frame is needed.
    StartSequence(*chief, chief->CreatePoopArrayOnLevel3("*........*"));
    const std::vector<GameObject*> row = Poops();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_FLOAT_EQ(row[0]->transform().position().x, -2.4f);
    EXPECT_FLOAT_EQ(row[1]->transform().position().x, 3.0f);
    EXPECT_EQ(row[0]->transform().position().y, drop.y);
    EXPECT_EQ(chief->f_runCorRutineCount, 1);
    StartSequence(*chief, chief->CreatePoopArrayOnLevel3("....\r"));  // no star: still a volley
    EXPECT_EQ(Poops().size(), 2u);
    EXPECT_EQ(chief->f_runCorRutineCount, 2);
}

TEST_F(DropPatternsTest, RowsComeFromTheLinesOfTheSettingAndAnEmptyLastLineCounts) {
    chief->str_PooCreate_Array = "*\n**\n";  // three lines, the last one empty
    // A count of 300 keeps pattern 3 from finishing within the 60 ticks below.
    gm->f_MakingPoop_Timing_Continue_Count = 300;
    gm->f_MakingPoop_Level = 3;
    std::set<int> sizes;
    // The lines hold 1, 2 and 0 stars, and a tick uses one of them. If they are equally likely,
    // the chance that 60 ticks miss one is about 8 in 100 billion.
    for (int i = 0; i < 60; ++i) sizes.insert(Tick());
    EXPECT_EQ(sizes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(chief->f_runCorRutineCount, 60);
}

TEST_F(DropPatternsTest, SpreadVolleysFanOutSymmetricallyWithTheirOwnPushes) {
    gm->f_MakingPoop_Mass = 0.2f;
    gm->f_MakingPoop_Gravity = 0;
    // An odd and an even volley: the centre is 2 for three poops, which is a real poop, and 2.5
    // for four, which falls between two.
    for (int cc : {3, 4}) {
        SCOPED_TRACE(testing::Message() << "volley of " << cc);
        ClearPoops();
        gm->f_MakingPoop_Timing_Continue_Count = static_cast<float>(cc);
        StartSequence(*chief, chief->CreatePoopArrayOnLevel2());
        engine.Frame(0.02);  // one physics step applies the pushes
        const std::vector<GameObject*> volley = Poops();
        ASSERT_EQ(volley.size(), static_cast<std::size_t>(cc));
        const float centre = (cc + 1) * 0.5f;
        for (int k = 1; k <= cc; ++k) {
            const float vx = Body(volley[k - 1]).velocity().x;
            if (static_cast<float>(k) == centre) {
                EXPECT_EQ(vx, 0.0f);  // the middle poop of an odd volley falls straight
                continue;
            }
            // v = force x step / mass, force = (k - centre) x d with a whole d in 20..59
            const float d = vx * 0.2f / (0.02f * (static_cast<float>(k) - centre));
            EXPECT_NEAR(d, std::round(d), 1e-3f) << k;
            EXPECT_GE(std::round(d), 20.0f);
            EXPECT_LE(std::round(d), 59.0f);
        }
    }
}

TEST_F(DropPatternsTest, GiantSprayAndZigzagPoopsGetTheirSizeAndSway) {
    gm->f_MakingPoop_Timing_Continue_Count = 4;
    gm->f_MakingPoop_Limit_Time = 5;
    gm->f_MakingPoop_Level = 4;
    Tick();
    GameObject* giant = Poops().back();
    EXPECT_GE(giant->transform().localScale().x, 2.5f);
    EXPECT_LE(giant->transform().localScale().x, 4.5f);
    ClearPoops();
    gm->f_MakingPoop_Level = 5;
    // Two poops for each of the count of 4.
    EXPECT_EQ(Tick(), 8);
    // A set drops equal values, so its size reaches 8 only if no two poops share an x.
    std::set<float> xs;
    for (GameObject* p : Poops()) {
        EXPECT_EQ(p->transform().localScale(), (Vec3{0.25f, 0.25f, 0.25f}));
        EXPECT_FALSE(p->GetComponent<PoopEnemyCtrl>()->b_Diffusion_Movement);
        xs.insert(p->transform().position().x);
    }
    EXPECT_EQ(xs.size(), 8u);  // the chief jumps before each small poop
    ClearPoops();
    gm->f_MakingPoop_Level = 6;
    Tick();
    // The current template is still 1, "golden", so the name shows that this pattern ignores it.
    EXPECT_EQ(Poops().back()->name, "plain");  // always template 0
    EXPECT_TRUE(Poops().back()->GetComponent<PoopEnemyCtrl>()->b_PingPong_Movement);
    ClearPoops();
    gm->f_MakingPoop_Level = 7;
    Tick();
    for (GameObject* p : Poops()) {
        EXPECT_EQ(p->name, "golden");
        EXPECT_TRUE(p->GetComponent<PoopEnemyCtrl>()->b_Diffusion_Movement);
    }
}

TEST_F(DropPatternsTest, GoldenPoopsJumpAndArePushedUpOnce) {
    gm->f_MakingPoop_Mass = 0.2f;
    // Without gravity the push is the only thing that changes the vertical speed: 10 x 0.02 / 0.2
    // = 1 after the first step, and a second push would make it 2.
    gm->f_MakingPoop_Gravity = 0;
    gm->f_MakingPoop_Level = 1;
    Tick();
    GameObject* poop = Poops().back();
    EXPECT_EQ(poop->transform().position().x, chief->transform().position().x);
    engine.Frame(0.02);
    EXPECT_NEAR(Body(poop).velocity().y, 10 * 0.02f / 0.2f, 1e-4f);
    engine.Frame(0.02);
    EXPECT_NEAR(Body(poop).velocity().y, 10 * 0.02f / 0.2f, 1e-4f);  // a single push
}

TEST_F(DropPatternsTest, SpecialPatternsPlayTheirTuneAndFinishingBringsTheBackgroundBack) {
    // The name is built from the controller's own index, so the test holds for either of the two
    // background clips.
    const std::string background = "bg" + std::to_string(gm->bg_Music_Index);
    ASSERT_EQ(Music(), background);
    gm->f_MakingPoop_Timing_Continue_Count = 2;
    gm->f_MakingPoop_Limit_Time = 1;
    for (int pattern = 2; pattern <= 7; ++pattern) {
        SCOPED_TRACE(testing::Message() << "pattern " << pattern);
        gm->f_MakingPoop_Level = static_cast<float>(pattern);
        Tick();
        EXPECT_EQ(Music(), "ef" + std::to_string(pattern - 2));
        while (gm->f_MakingPoop_Level != 0) Tick();
        EXPECT_EQ(Music(), background);
    }
    gm->f_MakingPoop_Level = 1;
    // With limit 1 the three ticks are a golden drop, the closing tick and the next announcement,
    // none of which may change the clip.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(Music(), background);  // golden poops leave the music alone
}

TEST_F(DropPatternsTest, AnAnnouncementShowsForOneAndAHalfSeconds) {
    // The announcement picks 1 + 3 = 4 and shows message 3. The checks at 1.45 and 1.55 seconds
    // enclose the moment when the text is hidden.
    gm->f_MakingPoop_Prev_Level = 1;
    gm->f_MakingPoop_Level_Plus_Value = 3;
    gm->f_MakingPoop_Level = 0;
    Text& text = *gm->txt_Poop_Attack_Message.get();
    text.gameObject().SetActive(false);
    Tick();
    EXPECT_EQ(gm->f_MakingPoop_Level, 4);
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_EQ(text.text(), gm->str_Poop_Message[3]);
    engine.RunFor(1.45);
    EXPECT_TRUE(text.gameObject().activeSelf());
    engine.RunFor(0.1);
    EXPECT_FALSE(text.gameObject().activeSelf());
}

}  // namespace
}  // namespace pi
