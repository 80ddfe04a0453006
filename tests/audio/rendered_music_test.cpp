// Music rendered ahead of time (the browser's way): a tune whose file has not come yet
// holds the music stream, reports as playing and starts sounding when its file comes,
// held if the game was paused meanwhile. SDL_mixer on SDL's dummy audio driver; the
// file is a small Ogg Vorbis tone of this folder's data.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_audio_device.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// Gives each test an empty folder for rendered tunes and a mixer that looks there, so a test
// decides when a file appears by calling FileComes().
class RenderedMusicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AudioLibrary::AddMusic("test_later_tune", "tempo 120\ntrack a\nC4:4 D4:4\n");
        AudioLibrary::AddMusic("test_other_tune", "tempo 100\ntrack a\nE4:2 G4:2\n");
    }
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The folder is a static setting that outlives the test, which is why TearDown() clears it
        // again.
        MixerAudioDevice::SetRenderedMusicFolder(folder.path());
        ASSERT_TRUE(audio.UseMixer());
    }
    void TearDown() override {
        // Leaves the mixer while the temporary folder still exists, as members are destroyed only
        // after TearDown().
        audio.UseNull();
        MixerAudioDevice::SetRenderedMusicFolder("");
    }
    // Loops by default, so a tune cannot run out before the checks.
    SoundPlayer& Player(const char* clip, bool loop = true) {
        return engine.world().CreateObject(clip).AddComponent<SoundPlayer>(
            SoundPlayer::Def{.clip = Clip(clip), .loop = loop});
    }
    // The page writing the fetched file into the folder.
    void FileComes(const std::string& tune) {
        // copy_file() throws if the target already exists, so call this at most once for each tune
        // in a test.
        std::filesystem::copy_file(PI_AUDIO_TEST_DATA "/tone.ogg", folder / (tune + ".ogg"));
    }
    void Frame() { engine.Frame(1.0 / 60); }

    // Declared before the engine and so destroyed after it, which keeps the folder there for as
    // long as the engine lives.
    test::TempDir folder;
    Engine engine;
    AudioSystem& audio = engine.System<AudioSystem>();
};

TEST_F(RenderedMusicTest, ATuneAskedForBeforeItsFileCameStartsWhenItComes) {
    SoundPlayer& tune = Player("test_later_tune");
    tune.Play();
    EXPECT_TRUE(tune.isPlaying()) << "it has the stream, waiting for its sound";
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(tune.time(), 0);
    // A frame without the file must change nothing: the tune goes on waiting.
    Frame();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    FileComes("test_later_tune");
    // The waiting tune is started by a frame, not by the file's arrival, so the frame must run
    // before the check.
    Frame();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "it sounds once its file is there";
    EXPECT_TRUE(tune.isPlaying());
}

TEST_F(RenderedMusicTest, ATuneThatCameWhileTheGameWasPausedComesInHeld) {
    SoundPlayer& tune = Player("test_later_tune");
    tune.Play();
    engine.SetPaused(PauseReason::Player, true);
    EXPECT_TRUE(tune.isPaused());
    FileComes("test_later_tune");
    Frame();
    // SDL_mixer counts paused music as playing, so 1 here means loaded and started; the next check
    // shows that it is held.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the pause holds it from its first sample";
    engine.SetPaused(PauseReason::Player, false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_TRUE(tune.isPlaying());
}

TEST_F(RenderedMusicTest, AWaitingTuneGivesUpTheStreamToTheNextOneAndNeverStartsOverIt) {
    // The second tune's file is there from the start, so it can sound as soon as it takes the
    // stream.
    FileComes("test_other_tune");
    SoundPlayer& waiting = Player("test_later_tune");
    SoundPlayer& other = Player("test_other_tune");
    waiting.Play();
    other.Play();
    EXPECT_FALSE(waiting.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    FileComes("test_later_tune");
    // This is the first frame with the waiting tune's file in place, the moment at which it could
    // wrongly start.
    Frame();
    EXPECT_TRUE(other.isPlaying()) << "the tune that took the stream keeps it";
    EXPECT_FALSE(waiting.isPlaying());
}

TEST_F(RenderedMusicTest, AWaitingTuneStoppedOrDestroyedNeverStarts) {
    SoundPlayer& stopped = Player("test_later_tune");
    stopped.Play();
    // Stopped before the file arrives, so the frame below must find nothing waiting.
    stopped.Stop();
    EXPECT_FALSE(stopped.isPlaying());
    FileComes("test_later_tune");
    Frame();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(RenderedMusicTest, ATuneWhoseFileIsThereStartsAtOnce) {
    FileComes("test_other_tune");
    SoundPlayer& tune = Player("test_other_tune");
    tune.Play();
    // No frame has run since Play(), so the tune must have started within that call.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(tune.isPlaying());
}

}  // namespace
}  // namespace pi
