// SDL_mixer on SDL's dummy audio driver: the device opens, clips load and play,
// and the one-music-stream rule holds. Nothing here waits on the wall clock.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_audio_device.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

// Registers its sources once, but gtest builds a new fixture for each test, so every test starts
// with its own engine and a newly opened mixer.
class MixerTest : public ::testing::Test {
protected:
    // Small clips of this suite's own: two tunes and two effects.
    static void SetUpTestSuite() {
        // Ten quarters at 120 a minute, so five seconds: C4:1 and E4:1 are four quarters each and
        // D4:2 is two.
        AudioLibrary::AddMusic("test_song_a", "tempo 120\ntrack a\nC4:1 D4:2 E4:1\ntrack b drums\nkick:4");
        AudioLibrary::AddMusic("test_song_b", "tempo 100\ntrack melody\nE4:2 G4:2\n");
        AudioLibrary::AddEffect("test_blip",
                                [] { return EffectRecipe{{{.length = 0.1, .wave = Wave::Square, .freq = 990}}}; });
        // A full second long, so a test that asks straight after Play() still finds it sounding.
        AudioLibrary::AddEffect("test_whoosh", [] {
            return EffectRecipe{{{.length = 1.0, .wave = Wave::Noise, .freq = 600, .freqEnd = 4000}}};
        });
    }
    void SetUp() override {
        // Must come before UseMixer(), as SDL reads the variable when it opens audio. The last
        // argument, 0, keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(audio.UseMixer()) << "SDL_mixer should open on the dummy driver";
    }
    // Looks the clip up when called, after SetUp() has opened the mixer, so the clip comes with
    // sound data. The object is named after the clip.
    SoundPlayer& Player(const char* clip, bool loop = false) {
        return engine.world().CreateObject(clip).AddComponent<SoundPlayer>(
            SoundPlayer::Def{.clip = Clip(clip), .loop = loop});
    }
    // Declared before audio, which is initialised from it; members are initialised in the order
    // they are declared.
    Engine engine;
    AudioSystem& audio = engine.System<AudioSystem>();
};

TEST_F(MixerTest, OpensWithTheSoundFontAndBuildsClipsWithData) {
    EXPECT_TRUE(audio.usingMixer());
    // A cast to a reference throws std::bad_cast if the device is of another type, so this line
    // also checks which device is in use.
    EXPECT_FALSE(dynamic_cast<MixerAudioDevice&>(audio.device()).soundFont().empty());
    EXPECT_TRUE(Clip("test_blip")->hasData());
}

TEST_F(MixerTest, AnEffectPlaysPausesAndStops) {
    SoundPlayer& p = Player("test_whoosh");
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    // Channel -1 asks about all channels at once and returns how many are playing.
    EXPECT_EQ(Mix_Playing(-1), 1);
    p.Pause();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isPaused());
    p.UnPause();
    EXPECT_TRUE(p.isPlaying());
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, TheGamePauseHoldsTheMixerAndContinuesIt) {
    // Both sounds loop, so neither can reach its end and upset the checks on pausing.
    SoundPlayer& music = Player("test_song_a", true);
    SoundPlayer& sfx = Player("test_whoosh", true);
    music.Play();
    sfx.Play();
    engine.SetPaused(PauseReason::Player, true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(music.isPaused());
    EXPECT_TRUE(sfx.isPaused());
    engine.SetPaused(PauseReason::Player, false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(sfx.isPlaying());
}

TEST_F(MixerTest, ThePlayersVolumesScaleMusicAndEffectsApart) {
    SoundPlayer& music = Player("test_song_a", true);
    music.Play();
    audio.SetVolumes(0.5f, 0.25f);
    // Passing -1 reads the volume without changing it. With a maximum of 128, music at 0.5 gives
    // 64 and effects at 0.25 give 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
    audio.SetVolumes(0.0f, 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(music.isPlaying()) << "silent music still plays on, as the game expects";
    audio.SetMuted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    audio.SetMuted(false);
    // Full volume comes back from the 1.0 set before muting, so muting must not overwrite the
    // stored setting.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    // Values outside 0 to 1 are clamped: 2 becomes 1 and -1 becomes 0.
    audio.SetVolumes(2.0f, -1.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
}

TEST_F(MixerTest, MusicPlaysOnTheOneStream) {
    SoundPlayer& first = Player("test_song_a", true);
    SoundPlayer& second = Player("test_song_b");
    first.Play();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    second.Play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    first.Stop();  // no longer its stream: must not halt the second tune
    EXPECT_TRUE(second.isPlaying());
    second.Pause();
    EXPECT_TRUE(second.isPaused());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    second.Play();  // continues
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(MixerTest, MusicStartedWhileAnotherIsPausedPlays) {
    SoundPlayer& first = Player("test_song_a", true);
    SoundPlayer& second = Player("test_song_b");
    first.Play();
    first.Pause();
    second.Play();
    EXPECT_TRUE(second.isPlaying());
    EXPECT_FALSE(first.isPaused());
    // The pause belonged to the first tune and must not carry over to the one that replaced it.
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(MixerTest, DestroyingThePlayerStopsItsSound) {
    SoundPlayer& music = Player("test_song_a", true);
    SoundPlayer& sfx = Player("test_whoosh");
    music.Play();
    sfx.Play();
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    Destroy(music.gameObject());
    Destroy(sfx.gameObject());
    // A frame runs before the checks, so they hold whether the sound stops in Destroy() itself or
    // when the frame clears the objects away.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, MuteKeepsPlayersPlaying) {
    SoundPlayer& p = Player("test_song_a", true);
    p.Play();
    audio.SetMuted(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(p.isPlaying());
    audio.SetMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(MixerTest, AClipBuiltForTheNullDeviceDoesNotPlay) {
    // Built by hand with a name and a length but no samples or MIDI, which is how a clip made
    // without data looks to the mixer.
    auto bare = std::make_shared<AudioClip>();
    bare->name = "bare";
    bare->length = 1;
    SoundPlayer& p = engine.world().CreateObject("p").AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = bare});
    Log::BeginCapture();
    p.Play();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(Log::CapturedContains("clip \"bare\" has no sound data"));
    Log::EndCapture();
}

// Uses no fixture, because MixerTest's SetUp() demands that the mixer opens.
TEST(MixerOpen, FailsToTheNullDeviceWithAReason) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, since the setenv() below may invalidate the pointer getenv() returned.
    const std::string saved = before ? before : "";
    // Here the last argument is 1, so a driver already set is replaced; otherwise the open could
    // succeed.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Engine engine;
    AudioSystem& audio = engine.System<AudioSystem>();
    Log::BeginCapture();
    EXPECT_FALSE(audio.UseMixer());
    EXPECT_TRUE(Log::CapturedContains("audio: no audio device"));
    Log::EndCapture();
    EXPECT_FALSE(audio.usingMixer());
    EXPECT_STREQ(audio.device().name(), "null");
    // Later tests in this process read the same variable. If it was unset before, it is removed
    // rather than left empty.
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pi
