/*
 * Checks the rules by which background tracks and short tunes share one SoundPlayer. A request is
 * judged by the name of the clip the player holds and by whether it is playing, so tests set up a
 * state with earlier requests and engine time, then look at the clip and its position. Backgrounds
 * and tunes differ on purpose for ended clips and for indexes outside their lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "presentation/sound_manager_ctrl.h"
#include "tests/support/test_clips.h"

namespace pi {
namespace {

ClipPtr Music(const std::string& name, double seconds) { return test::LengthOnlyClip(name, ClipKind::Music, seconds); }

// A music player with two background tracks and three effect tunes, on the silent device.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.world().Build([&](World& w) {
            GameObject& g = w.CreateObject("SoundManager");
            player = &g.AddComponent<SoundPlayer>();
            music = &g.AddComponent<SoundManagerCtrl>();
            // The manager plays through this reference, so it has to be set before any Play call;
            // the test watches the same player.
            music->as_AudioPlayer = *player;
            music->bg_AudioClips = {Music("bg0", 20), Music("bg1", 20)};
            music->ef_AudioClips = {Music("ef0", 2), Music("ef1", 2), Music("ef2", 2)};
        });
    }
    std::string Holding() const { return player->clip() ? player->clip()->name : "(none)"; }

    Engine engine;
    SoundPlayer* player = nullptr;
    SoundManagerCtrl* music = nullptr;
};

TEST_F(SoundManagerTest, TheRegisteredInstanceIsTheSceneOneUntilItIsDestroyed) {
    EXPECT_EQ(&SoundManagerCtrl::Instance(), music);
    Destroy(music->gameObject());
    // A frame has to run for the destruction to take effect and the registration to go.
    engine.Frame(0.01);
    EXPECT_FALSE(SoundManagerCtrl::HasInstance());
    // With none registered, Instance makes a manager of its own, and the second call below returns
    // that same one.
    SoundManagerCtrl& bare = SoundManagerCtrl::Instance();  // an empty one, registered
    EXPECT_TRUE(bare.bg_AudioClips.empty());
    EXPECT_EQ(&SoundManagerCtrl::Instance(), &bare);
}

TEST_F(SoundManagerTest, TheBackgroundThatIsPlayingGoesOnWithoutARestart) {
    music->Play_BGMusic(1);
    engine.RunFor(1.0);
    music->Play_BGMusic(1);
    EXPECT_EQ(Holding(), "bg1");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 1.0, 0.05);  // not back at its beginning
}

TEST_F(SoundManagerTest, ABackgroundThatHasStoppedStartsAgainFromItsBeginning) {
    music->Play_BGMusic(0);
    // 21 s outlasts the 20 s track. The player has stopped but may still hold bg0, so the matching
    // name alone must not block the restart.
    engine.RunFor(21.0);
    ASSERT_FALSE(player->isPlaying());
    music->Play_BGMusic(0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.0, 1e-6);
}

TEST_F(SoundManagerTest, AnIndexOutsideTheBackgroundListPlaysTheFirstTrack) {
    music->Play_BGMusic(7);
    EXPECT_EQ(Holding(), "bg0");
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(SoundManagerTest, BackgroundRequestedDuringATuneStopsTheTuneAndStartsFromItsBeginning) {
    music->Play_BGMusic(0);
    engine.RunFor(3.0);
    music->Play_EFMusic(2);
    EXPECT_EQ(Holding(), "ef2");
    engine.RunFor(0.5);
    // The track starts at 0, not at the 3 s it had reached before the tune cut in.
    music->Play_BGMusic(0);
    EXPECT_EQ(Holding(), "bg0");
    EXPECT_NEAR(player->time(), 0.0, 1e-6);
}

TEST_F(SoundManagerTest, ATuneAskedForAgainGoesOnAndOnceEndedStaysSilent) {
    music->Play_BGMusic(0);
    music->Play_EFMusic(1);
    engine.RunFor(0.5);
    music->Play_EFMusic(1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5, 0.05);
    // 0.5 + 2.0 = 2.5 s, past the end of the tune.
    engine.RunFor(2.0);  // the 2 s tune is over
    ASSERT_FALSE(player->isPlaying());
    // The player still holds ef1, so the request counts as a repeat and is ignored, where a
    // background would start again.
    music->Play_EFMusic(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Holding(), "ef1");
}

TEST_F(SoundManagerTest, NoTuneBeforeTheFirstClipNorForAnIndexOutsideTheList) {
    // A tune is refused while the player holds no clip at all, even though index 0 is valid.
    music->Play_EFMusic(0);
    EXPECT_EQ(Holding(), "(none)");
    EXPECT_FALSE(player->isPlaying());
    music->Play_BGMusic(0);
    // With three tunes, 3 is one past the end. Neither bad index falls back to the first tune, as
    // a bad background index does.
    music->Play_EFMusic(3);
    music->Play_EFMusic(-1);
    EXPECT_EQ(Holding(), "bg0");
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(SoundManagerTest, ClipsAreToldApartByNameNotByIdentity) {
    music->Play_BGMusic(0);
    engine.RunFor(1.0);
    music->bg_AudioClips[0] = Music("bg0", 20);  // another clip object with the same name
    music->Play_BGMusic(0);
    EXPECT_NEAR(player->time(), 1.0, 0.05);
    // The tune's name now equals that of the clip being held, so it is taken for a repeat although
    // its length differs.
    music->ef_AudioClips[0] = Music("bg0", 5);
    music->Play_EFMusic(0);  // "the same clip": nothing happens
    EXPECT_NEAR(player->time(), 1.0, 0.05);
}

}  // namespace
}  // namespace pi
