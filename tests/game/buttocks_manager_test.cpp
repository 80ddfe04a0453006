/*
 * Runs the chief's component through simulated time and checks its descent, its random jumps, its
 * drop timer, its life display and its end states. The tests reach it through the fixture's chief
 * or one made by MakeChief, and steer it through the shared controller gm, whose state, life and
 * drop settings it reads. Time passes only when the engine is run, so a check straight after a
 * call sees the effect of that call alone, and one after a frame sees the per-frame update too.
 */
#include <cmath>
#include <string>

#include "chief_fixture.h"
#include "platform/audio/sound_player.h"

namespace pi {
namespace {

class ButtocksManagerTest : public test::ChiefFixture {};

TEST_F(ButtocksManagerTest, DescentShrinksTheGapByAboutEPerSecondAndRecordsTheRestingHeight) {
    ButtocksManager& high = MakeChief({1.5f, kRestY + 3.0f, 0});
    engine.RunFor(1.0);
    const float gap = high.transform().position().y - kRestY;
    // Each of 60 frames takes 1/60 off the remaining gap: 3 x (59/60)^60 is about 1.09, and 3 / e
    // about 1.10.
    EXPECT_NEAR(gap, 3.0f * std::pow(1.0f - 1.0f / 60, 60), 0.02f);  // close to 3 / e
    EXPECT_EQ(high.vec_MakingPositon, (Vec3{0, 1, 0}));              // still its scene value
    engine.RunFor(6.0);
    // The object may stop slightly above the resting height, while the recorded position holds
    // that height exactly.
    EXPECT_NEAR(high.transform().position().y, kRestY, 0.011f);
    EXPECT_EQ(high.vec_MakingPositon, (Vec3{1.5f, kRestY, 0}));
    EXPECT_EQ(high.transform().position().x, 1.5f);
}

TEST_F(ButtocksManagerTest, AChiefCreatedAtItsRestingHeightStopsAtOnceAtThatHeight) {
    ButtocksManager& low = MakeChief({-1, kRestY + 0.005f, 0});
    EXPECT_EQ(low.vec_MakingPositon, (Vec3{-1, kRestY, 0}));  // the resting height, not its own y
    low.MoveRandomXPosition();
    EXPECT_EQ(low.transform().position().y, kRestY);
}

TEST_F(ButtocksManagerTest, AJumpBeforeTheDescentEndsKeepsTheSceneYAndZ) {
    ButtocksManager& high = MakeChief({0, 8, 0});
    // Stands in for the scene's value, which the descent has not yet replaced. A jump takes y and
    // z from here and writes its new x back.
    high.vec_MakingPositon = {0, 4.5f, 0.25f};
    // The x is random, so the range is checked over many jumps.
    for (int i = 0; i < 20; ++i) {
        high.MoveRandomXPosition();
        const Vec3 p = high.transform().position();
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 2.0f);
        EXPECT_EQ(p.x, high.vec_MakingPositon.x);
        EXPECT_EQ(p.y, 4.5f);
        EXPECT_EQ(p.z, 0.25f);
    }
}

TEST_F(ButtocksManagerTest, TheDropTimerCountsOnlyInStartAndDropsTheTimeBeyondAPeriod) {
    gm->f_PoopMakingTime = 1.0f;
    gm->f_MakingPoop_Level = 1;  // golden poops: one poop a tick
    gm->f_MakingPoop_Limit_Time = 100;
    gm->m_GameState = GAMESTATE::START;
    engine.RunFor(0.5);
    gm->SetGamePause();
    engine.RunFor(2.0);
    gm->SetGameBonusTime();
    engine.RunFor(1.0);
    gm->SetGameReStart();
    engine.RunFor(0.45);
    // 0.5 s before the pause and 0.45 s after the restart count; the 3 s of pause and bonus
    // between them do not.
    EXPECT_EQ(gm->f_MadePoop_Count, 0);  // 0.95 s of START so far
    engine.RunFor(0.1);
    EXPECT_EQ(gm->f_MadePoop_Count, 1);
    EXPECT_LT(chief->f_currentPoopMakingTime, 0.1f);
    engine.Frame(5.0);  // well past the period: still a single tick
    EXPECT_EQ(gm->f_MadePoop_Count, 2);
    // The time beyond the period is discarded. Carried over, it would make several drops follow in
    // quick succession.
    EXPECT_EQ(chief->f_currentPoopMakingTime, 0.0f);
}

TEST_F(ButtocksManagerTest, LifeTextAndBarFollowTheControllerInEveryState) {
    const struct {
        float life;
        const char* text;
        float bar;
    } cases[] = {{100, "100%", 1}, {95.2f, "95.2%", 0.952f}, {0, "0%", 0}, {4.5f, "4.5%", 0.045f}};
    for (GAMESTATE state : {GAMESTATE::READY, GAMESTATE::END})
        for (const auto& c : cases) {
            gm->m_GameState = state;
            gm->f_ButtockLife = c.life;
            // Text and bar change with the frame, not when the life is assigned. The bar shows
            // life / 100.
            engine.Frame(0.01);
            EXPECT_EQ(chief->txt_Life->text(), c.text);
            EXPECT_FLOAT_EQ(chief->sd_ButtockLife->value, c.bar);
        }
}

TEST_F(ButtocksManagerTest, EndStatesPlayTheirSoundAndTrigger) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "chief sound";
    clip->length = 2;
    SoundPlayer& winSound = chief->gameObject().AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = clip});
    SoundPlayer& dieSound = chief->gameObject().AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = clip});
    // The order matters: the first player sounds for the chief's win, the second for its
    // destruction.
    chief->as_EffectSounds = {winSound, dieSound};
    Animator& anim =
        chief->gameObject().AddComponent<Animator>(test::TriggerStates({"tri_ButtockWin", "tri_ButtockDestroy"}));
    chief->at_MyAnimator = anim;

    chief->SetTheKingWinState();
    EXPECT_TRUE(winSound.isPlaying());
    EXPECT_FALSE(dieSound.isPlaying());
    EXPECT_TRUE(anim.IsTriggerSet("tri_ButtockWin"));

    // A life other than 0 shows that the end state writes its own "0%", which the next frame
    // overwrites.
    gm->f_ButtockLife = 12;
    chief->SetTheKingDieState();
    EXPECT_TRUE(dieSound.isPlaying());
    EXPECT_TRUE(anim.IsTriggerSet("tri_ButtockDestroy"));
    EXPECT_EQ(chief->txt_Life->text(), "0%");
    EXPECT_EQ(chief->sd_ButtockLife->value, 0.0f);
    engine.Frame(0.01);
    EXPECT_EQ(chief->txt_Life->text(), "12%");  // the per-frame display goes on
}

}  // namespace
}  // namespace pi
