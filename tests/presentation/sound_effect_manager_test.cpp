/*
 * Plays named sounds through a manager that hands each one to a free player of a small pool, and
 * checks which player got which clip. The fixture builds the manager with three records and two
 * players, and captures the log, because a sound that can't be played shows only there. Tests fill
 * the pool by playing sounds in order and free it by running the engine past a clip's length. The
 * last test covers which manager counts as the registered instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "presentation/sound_effect_manager_ctrl.h"
#include "tests/support/test_clips.h"

namespace pi {
namespace {

ClipPtr Effect(const std::string& name, double seconds) {
    return test::LengthOnlyClip(name, ClipKind::Effect, seconds);
}

// Named sounds on a pool of two players.
class SoundEffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::BeginCapture();
        engine.world().Build([&](World& w) {
            GameObject& g = w.CreateObject("Effects");
            effects = &g.AddComponent<SoundEffectManagerCtrl>();
            // The two records named SCORE_SOUND hold clips with different names, so a test can
            // tell which of them was used.
            effects->as_EffectSound_Array = {{"SCORE_SOUND", Effect("score", 0.5)},
                                             {"COIN_SOUND", Effect("coin", 1.0)},
                                             {"SCORE_SOUND", Effect("second score", 0.5)}};
            for (int i = 0; i < 2; ++i) effects->as_Effect_Player.push_back(g.AddComponent<SoundPlayer>());
        });
    }
    void TearDown() override { Log::EndCapture(); }
    // The index is not checked: only 0 and 1 exist.
    SoundPlayer& Pool(std::size_t i) const { return *effects->as_Effect_Player[i].get(); }
    static std::string NameOf(const SoundPlayer& p) { return p.clip() ? p.clip()->name : "(none)"; }

    Engine engine;
    SoundEffectManagerCtrl* effects = nullptr;
};

TEST_F(SoundEffectManagerTest, ASoundTakesTheFirstFreePlayerAndNameListedTwiceUsesItsFirstRecord) {
    effects->Play_Effect_Sound("SCORE_SOUND");
    EXPECT_EQ(NameOf(Pool(0)), "score");
    EXPECT_TRUE(Pool(0).isPlaying());
    effects->Play_Effect_Sound("COIN_SOUND");
    EXPECT_EQ(NameOf(Pool(1)), "coin");
    EXPECT_TRUE(Pool(1).isPlaying());
    EXPECT_EQ(NameOf(Pool(0)), "score");  // the first one was not cut off
}

TEST_F(SoundEffectManagerTest, WithEveryPlayerBusyTheSoundIsDroppedWithALogLine) {
    // The same sound twice takes both players: a sound already playing is neither restarted nor
    // refused.
    effects->Play_Effect_Sound("COIN_SOUND");
    effects->Play_Effect_Sound("COIN_SOUND");
    // Without this check the line found below could have come from filling the pool instead of
    // from the third sound.
    ASSERT_FALSE(Log::CapturedContains("모든 효과음 플레이어가 사용중입니다.!!!"));
    effects->Play_Effect_Sound("SCORE_SOUND");
    EXPECT_TRUE(Log::CapturedContains("모든 효과음 플레이어가 사용중입니다.!!!"));
    EXPECT_EQ(NameOf(Pool(0)), "coin");
    EXPECT_EQ(NameOf(Pool(1)), "coin");
}

TEST_F(SoundEffectManagerTest, APlayerWhoseSoundHasEndedIsFreeAgain) {
    effects->Play_Effect_Sound("SCORE_SOUND");
    effects->Play_Effect_Sound("COIN_SOUND");
    // Player 0 is free after 0.5 s while player 1 has 0.4 s left, so the next sound can only go to
    // player 0.
    engine.RunFor(0.6);  // the score sound (0.5 s) is over, the coin (1 s) is not
    effects->Play_Effect_Sound("COIN_SOUND");
    EXPECT_FALSE(Log::CapturedContains("모든 효과음 플레이어가 사용중입니다.!!!"));
    EXPECT_EQ(NameOf(Pool(0)), "coin");
    EXPECT_TRUE(Pool(0).isPlaying());
}

TEST_F(SoundEffectManagerTest, AnUnknownNamePlaysNothingAndLogs) {
    effects->Play_Effect_Sound("score_sound");  // names are case-sensitive
    EXPECT_TRUE(Log::CapturedContains("등록된 효과음이 없습니다.!!!"));
    EXPECT_FALSE(Pool(0).isPlaying());
    EXPECT_FALSE(Pool(1).isPlaying());
}

TEST_F(SoundEffectManagerTest, ALaterManagerReplacesTheRegisteredOne) {
    EXPECT_EQ(&SoundEffectManagerCtrl::Instance(), effects);
    GameObject& other = engine.world().CreateObject("Other effects");
    auto& second = other.AddComponent<SoundEffectManagerCtrl>();
    EXPECT_EQ(&SoundEffectManagerCtrl::Instance(), &second);
    Destroy(other);
    // The destroyed manager is looked for only after a frame has run, which gives the destroy time
    // to take effect.
    engine.Frame(0.01);
    // The fixture's manager still exists here, but it does not become the registered one again.
    EXPECT_FALSE(SoundEffectManagerCtrl::HasInstance());  // a destroyed one no longer counts
}

}  // namespace
}  // namespace pi
