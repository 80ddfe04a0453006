/*
 * Checks how named music and effect sources become clips, using the process-wide registry,
 * separate library objects, the two clip-making functions and the library inside an engine's audio
 * system. Sources must be registered before a library is asked for them, and what one test
 * registers stays for the tests after it. Lengths are checked apart from sound data, because a
 * library built without data must still report them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

// A two-track tune of six quarters at 120 a minute: three seconds.
constexpr const char* kTestTune = "tempo 120\ntrack a\nC4:1 D4:2\ntrack b drums\nkick:4";

// One layer starting at 0 and lasting 0.2 s, so the whole effect lasts 0.2 s, the figure the
// length checks below rely on.
EffectRecipe TestBeep() { return {{{.start = 0.0, .length = 0.2, .wave = Wave::Square, .freq = 880, .amp = 0.5}}}; }

// The library's sources are process-wide; these are registered once for the suite.
class AudioLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AudioLibrary::AddMusic("test_tune", kTestTune);
        AudioLibrary::AddEffect("test_beep", TestBeep);
    }
};

TEST_F(AudioLibraryTest, RegisteredSourcesGiveNamedClipsOfTheirKind) {
    EXPECT_TRUE(AudioLibrary::Has("test_tune"));
    EXPECT_TRUE(AudioLibrary::Has("test_beep"));
    EXPECT_FALSE(AudioLibrary::Has("test_kazoo"));
    AudioLibrary lib(true);
    ClipPtr tune = lib.Get("test_tune"), beep = lib.Get("test_beep");
    ASSERT_TRUE(tune && beep);
    EXPECT_EQ(tune->name, "test_tune");
    EXPECT_TRUE(tune->isMusic());
    EXPECT_DOUBLE_EQ(tune->length, 3.0);
    EXPECT_EQ(std::string(tune->midi.begin(), tune->midi.begin() + 4), "MThd");
    EXPECT_FALSE(beep->isMusic());
    EXPECT_NEAR(beep->length, 0.2, 1e-9);
    // The sample count must be the length times the rate; one sample of slack allows for rounding.
    EXPECT_NEAR(double(beep->Samples().size()), beep->length * beep->sampleRate, 1.0);
}

TEST_F(AudioLibraryTest, NamesListMusicBeforeEffects) {
    // The effect is registered before the tune on purpose, so plain registration order would fail
    // the music-first check.
    AudioLibrary::AddEffect("test_beep_2", TestBeep);
    AudioLibrary::AddMusic("test_tune_2", kTestTune);
    const auto names = AudioLibrary::Names();
    // A missing name gives names.size(), since find() returns end(). The assertion below therefore
    // proves test_beep_2 is listed, and the chain of smaller positions proves the same for the
    // other three.
    const auto at = [&](std::string_view n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    ASSERT_LT(at("test_beep_2"), static_cast<long>(names.size()));
    EXPECT_LT(at("test_tune"), at("test_tune_2")) << "in the order registered";
    EXPECT_LT(at("test_tune_2"), at("test_beep")) << "music first";
    EXPECT_LT(at("test_beep"), at("test_beep_2"));
}

TEST_F(AudioLibraryTest, CachesEachClipAndRefusesUnknownNames) {
    AudioLibrary lib;
    // Both temporary pointers live until the comparison is done, so two separate clips could not
    // share an address.
    EXPECT_EQ(lib.Get("test_beep").get(), lib.Get("test_beep").get());
    Log::BeginCapture();
    EXPECT_EQ(lib.Get("sfx_kazoo"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("no clip named \"sfx_kazoo\""));
    Log::EndCapture();
}

TEST_F(AudioLibraryTest, WithoutDataEffectsKeepTheirLengthButRenderNothing) {
    AudioLibrary full(true), bare(false);
    ClipPtr a = full.Get("test_beep"), b = bare.Get("test_beep");
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->length, b->length);
    EXPECT_TRUE(a->hasData());
    EXPECT_FALSE(b->hasData());
}

TEST(AudioLibrary, AnEffectsSamplesAreSynthesisedOnceOnFirstUseAndMatchItsRecipe) {
    const EffectRecipe recipe = TestBeep();
    ClipPtr clip = MakeEffectClip("beep", recipe, true, 22050);
    EXPECT_TRUE(clip->hasData());
    EXPECT_NEAR(clip->length, 0.2, 1e-9) << "known before any sample is made";
    // Held by reference so the second call can be compared by address; equal contents would not
    // show that the samples were kept.
    const std::vector<std::int16_t>& first = clip->Samples();
    EXPECT_EQ(first, RenderRecipe(recipe, 22050));
    EXPECT_EQ(&clip->Samples(), &first) << "kept, not made again";
    EXPECT_TRUE(MakeEffectClip("bare", recipe, false)->Samples().empty());
}

TEST(AudioLibrary, MusicClipLengthComesFromItsNotes) {
    ClipPtr clip = MakeMusicClip("t", kTestTune);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length, 3.0);  // six quarters at 120 a minute
    Log::BeginCapture();
    EXPECT_EQ(MakeMusicClip("bad", "track a\nQ4"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("tune \"bad\" does not parse: line 2: unknown word 'Q4'"));
    Log::EndCapture();
}

TEST_F(AudioLibraryTest, TheSystemIsNullByDefaultAndItsLibraryFollowsTheDevice) {
    Engine engine;
    AudioSystem& audio = engine.System<AudioSystem>();
    EXPECT_FALSE(audio.usingMixer());
    EXPECT_FALSE(audio.library().withData());
    // Clip() is given only a name, yet must return the very object cached in this engine's
    // library.
    ClipPtr beep = Clip("test_beep");
    ASSERT_TRUE(beep);
    EXPECT_FALSE(beep->hasData());
    EXPECT_EQ(beep.get(), audio.library().Get("test_beep").get());
}

}  // namespace
}  // namespace pi
