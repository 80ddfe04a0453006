/*
 * Checks what a sound player reports as it is played, paused, stopped, muted or destroyed, using
 * the null device an engine starts with. Time moves only when a test runs engine frames, so each
 * state and position can be worked out exactly. A table of steps covers one player on its own. The
 * other tests cover what players share: the single music stream, the limited effect channels, the
 * game pause and the device's list of voices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/support/test_clips.h"

namespace pi {
namespace {

// A name, a kind and a length are enough here, because the null device ends a sound by the engine
// clock and not by its samples.
ClipPtr MakeClip(std::string name, ClipKind kind, double length) {
    return test::LengthOnlyClip(std::move(name), kind, length);
}

// Frames of 1/8 s keep the clock exact in binary.
constexpr double kFrame = 0.125;

// Each test gets a fresh engine, so voices and pauses do not leak from one test to the next.
class SoundPlayerTest : public ::testing::Test {
protected:
    // Makes a new object on each call, so two calls with the same clip give two independent
    // players.
    SoundPlayer& Player(ClipPtr clip, bool loop = false) {
        GameObject& g = engine.world().CreateObject("speaker");
        return g.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = std::move(clip), .loop = loop});
    }
    // Turns seconds into whole frames; adding 0.5 rounds to the nearest. For example 0.625 / 0.125
    // + 0.5 = 5.5, cut to 5 frames. Use multiples of 1/8 s, or the time run differs from the time
    // asked for.
    void Advance(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // Looks the device up on each call, so it stays right after the audio system changes devices.
    // The cast throws if the device is not the null one.
    NullAudioDevice& device() { return dynamic_cast<NullAudioDevice&>(engine.System<AudioSystem>().device()); }

    Engine engine;
    // The effect is shorter than the songs, and the two songs have different names so they count
    // as different clips.
    ClipPtr effect = MakeClip("one second", ClipKind::Effect, 1.0);
    ClipPtr song = MakeClip("song", ClipKind::Music, 2.0);
    ClipPtr other = MakeClip("other song", ClipKind::Music, 2.0);
};

enum class Op { Play, Pause, UnPause, Stop, Wait };
// One action and the state expected right after it. A stopped or finished player is neither
// playing nor paused and its time is 0, while a paused one keeps its time.
struct Step {
    Op op;
    double seconds;  // for Wait
    bool playing;
    bool paused;
    double time;
};
struct TruthCase {
    const char* name;
    bool loop;
    std::vector<Step> steps;
};

// Takes the parameter through WithParamInterface because SoundPlayerTest is already a gtest Test;
// TestWithParam would add a second Test base.
class TruthTable : public SoundPlayerTest, public ::testing::WithParamInterface<TruthCase> {};

// Runs every step on the same player, so each expected state depends on the steps before it. The
// clip lasts 1 s: looping for 2.5 s leaves it at 0.5, and 10.25 s more makes 10.75, which wraps to
// 0.75.
TEST_P(TruthTable, IsPlayingFollowsTheEngineClock) {
    SoundPlayer& p = Player(effect, GetParam().loop);
    int n = 0;
    for (const Step& s : GetParam().steps) {
        switch (s.op) {
            case Op::Play: p.Play(); break;
            case Op::Pause: p.Pause(); break;
            case Op::UnPause: p.UnPause(); break;
            case Op::Stop: p.Stop(); break;
            case Op::Wait: Advance(s.seconds); break;
        }
        // Names the step in a failure message, counting from 0 in the order of the table.
        SCOPED_TRACE("step " + std::to_string(n++));
        EXPECT_EQ(p.isPlaying(), s.playing);
        EXPECT_EQ(p.isPaused(), s.paused);
        EXPECT_NEAR(p.time(), s.time, 1e-9);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Steps, TruthTable,
    ::testing::Values(
        TruthCase{"NeverPlayed", false,
                  {{Op::Wait, 1, false, false, 0}, {Op::Pause, 0, false, false, 0}, {Op::UnPause, 0, false, false, 0},
                   {Op::Stop, 0, false, false, 0}}},
        TruthCase{"PlaysToItsEnd", false,
                  {{Op::Play, 0, true, false, 0}, {Op::Wait, 0.5, true, false, 0.5},
                   {Op::Wait, 0.375, true, false, 0.875}, {Op::Wait, 0.125, false, false, 0},
                   {Op::Pause, 0, false, false, 0}, {Op::UnPause, 0, false, false, 0}}},
        TruthCase{"PauseHoldsUnPauseContinues", false,
                  {{Op::Play, 0, true, false, 0}, {Op::Wait, 0.5, true, false, 0.5}, {Op::Pause, 0, false, true, 0.5},
                   {Op::Wait, 3, false, true, 0.5}, {Op::UnPause, 0, true, false, 0.5},
                   {Op::Wait, 0.25, true, false, 0.75}, {Op::Wait, 0.25, false, false, 0}}},
        TruthCase{"PlayOnAPausedPlayerContinues", false,
                  {{Op::Play, 0, true, false, 0}, {Op::Wait, 0.25, true, false, 0.25},
                   {Op::Pause, 0, false, true, 0.25}, {Op::Wait, 1, false, true, 0.25},
                   {Op::Play, 0, true, false, 0.25}}},
        TruthCase{"PlayWhilePlayingRestarts", false,
                  {{Op::Play, 0, true, false, 0}, {Op::Wait, 0.75, true, false, 0.75}, {Op::Play, 0, true, false, 0},
                   {Op::Wait, 0.75, true, false, 0.75}}},
        TruthCase{"StopEndsAndForgetsThePause", false,
                  {{Op::Play, 0, true, false, 0}, {Op::Wait, 0.5, true, false, 0.5}, {Op::Pause, 0, false, true, 0.5},
                   {Op::Stop, 0, false, false, 0}, {Op::UnPause, 0, false, false, 0},
                   {Op::Play, 0, true, false, 0}}},
        TruthCase{"PlayAgainAfterTheEndStartsOver", false,
                  {{Op::Play, 0, true, false, 0}, {Op::Wait, 1.5, false, false, 0}, {Op::Play, 0, true, false, 0},
                   {Op::Wait, 0.5, true, false, 0.5}}},
        TruthCase{"LoopWrapsUntilStopped", true,
                  {{Op::Play, 0, true, false, 0}, {Op::Wait, 2.5, true, false, 0.5}, {Op::Pause, 0, false, true, 0.5},
                   {Op::Wait, 1, false, true, 0.5}, {Op::UnPause, 0, true, false, 0.5},
                   {Op::Wait, 10.25, true, false, 0.75}, {Op::Stop, 0, false, false, 0}}}),
    [](const ::testing::TestParamInfo<TruthCase>& c) { return std::string(c.param.name); });
// clang-format on

TEST_F(SoundPlayerTest, TheGamePauseHoldsSoundsAndContinuesOnlyThoseItHeld) {
    // Three players part ways here: two are held by the game pause, and the third was already
    // paused by its owner and must stay so.
    SoundPlayer& music = Player(song, true);
    SoundPlayer& sfx = Player(effect);
    SoundPlayer& quiet = Player(MakeClip("quiet", ClipKind::Effect, 1.0));
    music.Play();
    sfx.Play();
    quiet.Play();
    Advance(0.25);
    quiet.Pause();  // paused by its owner before the game pause
    engine.SetPaused(PauseReason::Focus, true);
    // Longer than any of the clips, so a clock that ran on during the pause would have ended the
    // effect.
    Advance(5);
    for (SoundPlayer* p : {&music, &sfx}) {
        EXPECT_FALSE(p->isPlaying());
        EXPECT_TRUE(p->isPaused()) << "held, not stopped";
        EXPECT_NEAR(p->time(), 0.25, 1e-9);
    }
    engine.SetPaused(PauseReason::Focus, false);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(sfx.isPlaying());
    EXPECT_TRUE(quiet.isPaused()) << "the pause ending does not start what its owner paused";
    // The effect had played 0.25 s before the pause, so 0.625 more gives 0.875, and the 0.125
    // after that reaches its full 1 s.
    Advance(0.625);
    EXPECT_NEAR(sfx.time(), 0.875, 1e-9);
    Advance(0.125);
    EXPECT_FALSE(sfx.isPlaying()) << "the effect ends after its length of played time";
}

TEST_F(SoundPlayerTest, OneMusicStreamForAllPlayers) {
    SoundPlayer& first = Player(song, true);
    SoundPlayer& second = Player(other, true);
    SoundPlayer& sfx = Player(effect);
    first.Play();
    sfx.Play();
    EXPECT_TRUE(first.isPlaying());
    second.Play();
    EXPECT_FALSE(first.isPlaying()) << "the second player took the music stream";
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(sfx.isPlaying()) << "effects play beside the music";
    // Both calls come from a player that has lost the stream, so neither may touch the second
    // player's music.
    first.UnPause();
    first.Pause();
    EXPECT_TRUE(second.isPlaying()) << "the first player no longer reaches the stream";
    // Playing again takes the stream back, so the rule works in both directions.
    first.Play();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
}

TEST_F(SoundPlayerTest, APausedMusicPlayerLosesTheStreamToAnother) {
    SoundPlayer& first = Player(song);
    SoundPlayer& second = Player(other);
    first.Play();
    Advance(0.5);
    first.Pause();
    second.Play();
    // Losing the stream also ends the pause, which is why the UnPause() below has nothing to
    // continue.
    EXPECT_FALSE(first.isPaused());
    first.UnPause();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(SoundPlayerTest, DestroyingTheObjectStopsItsSound) {
    SoundPlayer& looping = Player(song, true);
    looping.Play();
    Player(effect).Play();
    // Counts music and effects together: the looping song and the one-second effect.
    ASSERT_EQ(device().VoiceCount(), 2u);
    Destroy(looping.gameObject());
    engine.Frame(kFrame);
    // Only 1/8 s has passed, so the effect is still sounding and is the one voice left.
    EXPECT_EQ(device().VoiceCount(), 1u);
    SoundPlayer& next = Player(other);
    next.Play();
    EXPECT_TRUE(next.isPlaying());
}

TEST_F(SoundPlayerTest, EndedVoicesAreForgotten) {
    // Five players share one clip, and each adds a voice of its own.
    for (int i = 0; i < 5; ++i) Player(effect).Play();
    EXPECT_EQ(device().VoiceCount(), 5u);
    // Eight frames, exactly the clip's length, so a voice must be gone on reaching its end and not
    // a frame later.
    Advance(1.0);
    EXPECT_EQ(device().VoiceCount(), 0u);
}

TEST_F(SoundPlayerTest, EffectChannelsRunOut) {
    std::vector<SoundPlayer*> players;
    // Takes every channel. No frame runs in this test, so none of these sounds can end and free
    // one.
    for (int i = 0; i < AudioDevice::kEffectChannels; ++i) {
        players.push_back(&Player(effect));
        players.back()->Play();
    }
    SoundPlayer& extra = Player(effect);
    Log::BeginCapture();
    extra.Play();
    // With all channels taken the new sound is refused; no playing sound is cut off for it.
    EXPECT_FALSE(extra.isPlaying());
    EXPECT_TRUE(Log::CapturedContains("every effect channel is busy"));
    Log::EndCapture();
    // Stopping frees the channel at once: the next Play() succeeds with no frame in between.
    players[0]->Stop();
    extra.Play();
    EXPECT_TRUE(extra.isPlaying());
}

TEST_F(SoundPlayerTest, NoClipPlaysNothingAndANewClipStopsTheOld) {
    SoundPlayer& p = Player(nullptr);
    // Playing without a clip does nothing and leaves the player usable once it is given one.
    p.Play();
    EXPECT_FALSE(p.isPlaying());
    p.SetClip(effect);
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    // The new clip is set but not started; another Play() would be needed to hear it.
    p.SetClip(song);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.clip()->name, "song");
}

TEST_F(SoundPlayerTest, MuteSilencesWithoutChangingWhatPlays) {
    AudioSystem& audio = engine.System<AudioSystem>();
    SoundPlayer& p = Player(effect);
    p.Play();
    audio.SetMuted(true);
    EXPECT_TRUE(audio.muted());
    EXPECT_TRUE(device().muted());
    EXPECT_TRUE(p.isPlaying());
    // The muted effect still uses up its second and ends on time.
    Advance(1.0);
    EXPECT_FALSE(p.isPlaying());
    // The audio system must pass its mute setting on to the device it switches to, which is what
    // device() reads next.
    audio.UseNull();
    EXPECT_TRUE(device().muted()) << "the setting survives a change of device";
}

// The range 0 to 1 is kept on both ways in, the Def at creation and SetVolume() later.
TEST_F(SoundPlayerTest, VolumeIsClamped) {
    SoundPlayer& loud =
        engine.world().CreateObject("loud").AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = effect, .volume = 2.0f});
    EXPECT_EQ(loud.volume(), 1.0f);
    SoundPlayer& p = Player(effect);
    p.SetVolume(3.0f);
    EXPECT_EQ(p.volume(), 1.0f);
    p.SetVolume(-1.0f);
    EXPECT_EQ(p.volume(), 0.0f);
}

TEST(SameClip, ComparesByName) {
    // The first two share a name but differ in length, so equality here rests on the name alone.
    // Two null clips count as the same, while a null and a real clip do not.
    ClipPtr a = MakeClip("x", ClipKind::Music, 1), b = MakeClip("x", ClipKind::Music, 2),
            c = MakeClip("y", ClipKind::Music, 1);
    EXPECT_TRUE(SameClip(a, b));
    EXPECT_FALSE(SameClip(a, c));
    EXPECT_FALSE(SameClip(a, nullptr));
    EXPECT_TRUE(SameClip(nullptr, nullptr));
}

}  // namespace
}  // namespace pi
