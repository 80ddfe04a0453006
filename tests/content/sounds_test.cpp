/*
 * Checks the composed tunes as text and the clips that the audio library hands out by name. The
 * tune tests parse each source and hold the lengths to the ranges their use needs. The sound tests
 * take the library's own list of names and compare each clip's kind, length and samples with what
 * its name promises. The flag given to the library decides whether effects get sample data.
 * Lengths are the same either way, so tests that read samples pass true and the length test passes
 * false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "content/tunes/tunes.h"
#include "platform/audio/audio_library.h"
#include "platform/audio/tune_parser.h"

namespace pi {
namespace {

// substr cuts the count to what is there, so a name shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

TEST(ComposedTunes, EveryTuneParsesAndItsTracksEndTogether) {
    ASSERT_FALSE(ComposedTunes().empty());
    for (const TuneSource& source : ComposedTunes()) {
        SCOPED_TRACE(std::string(source.name));
        TuneParseResult r = ParseTune(source.text);
        // Stops the whole test at the first tune that does not parse, because the checks below
        // read r.tune. The trace above names the tune.
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_GT(r.tune.LengthSeconds(), 0);
        EXPECT_GE(r.tune.tracks.size(), 3u) << "melody, harmony and bass at least";
        for (const TuneTrack& t : r.tune.tracks) {
            // Equal to the tune's length means equal to each other, so the tracks reach the loop
            // point on the same tick.
            EXPECT_EQ(t.lengthTicks, r.tune.LengthTicks()) << "track " << t.name << " would break the loop";
            EXPECT_FALSE(t.notes.empty()) << "track " << t.name;
        }
    }
}

TEST(ComposedTunes, LengthsSuitTheirUse) {
    AudioLibrary lib(false);
    for (const char* name : {"bgm_game_0", "bgm_game_1"}) {
        EXPECT_GE(lib.Get(name)->length, 40) << name;
        EXPECT_LE(lib.Get(name)->length, 60) << name;
    }
    for (int level = 2; level <= 7; ++level) {
        const std::string name = "tune_pattern_" + std::to_string(level);
        EXPECT_GE(lib.Get(name)->length, 8) << name;
        EXPECT_LE(lib.Get(name)->length, 16) << name;
    }
    // The music show lasts 16 seconds; the lullaby must not run out before it.
    EXPECT_GE(lib.Get("tune_lullaby")->length, 16);
}

TEST(GameSounds, EveryNameGivesANamedClipOfItsKindWithALength) {
    AudioLibrary lib(true);
    const auto names = AudioLibrary::Names();
    // A set keeps one of each name, so a repeated name makes it smaller than the list.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size()) << "names are unique";
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        ClipPtr clip = lib.Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_TRUE(AudioLibrary::Has(name));
        EXPECT_GT(clip->length, 0);
        // The prefix alone decides the kind: sfx_ is an effect, and everything else, bgm_ and
        // tune_ alike, is music.
        EXPECT_EQ(clip->isMusic(), !StartsWith(name, "sfx_"));
        EXPECT_TRUE(clip->hasData());
        if (clip->isMusic()) {
            EXPECT_EQ(std::string(clip->midi.begin(), clip->midi.begin() + 4), "MThd");
        } else {
            // Length is in seconds. A clip of 0.25 s at 8000 samples a second would have to hold
            // 2000 samples, and one more or less is allowed for rounding.
            EXPECT_NEAR(double(clip->Samples().size()), clip->length * clip->sampleRate, 1.0);
            int peak = 0;
            // Widened to int, the lowest sample -32768 gives 32768, which the upper bound below
            // rejects as clipped.
            for (std::int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int(s)));
            EXPECT_GT(peak, 8000) << "audible";
            EXPECT_LT(peak, 32767) << "not clipped";
        }
    }
}

// The names are written out by hand: the test above follows whatever Names() lists, so it would
// still pass if a sound disappeared from that list.
TEST(GameSounds, TheGameSoundsAreAllThere) {
    for (const char* name : {"bgm_game_0",
                             "bgm_game_1",
                             "tune_pattern_2",
                             "tune_pattern_3",
                             "tune_pattern_4",
                             "tune_pattern_5",
                             "tune_pattern_6",
                             "tune_pattern_7",
                             "tune_lullaby",
                             "bgm_menu",
                             "bgm_story",
                             "sfx_score",
                             "sfx_coin",
                             "sfx_magic_item",
                             "sfx_other",
                             "sfx_chief_win",
                             "sfx_chief_destroyed",
                             "sfx_needle_hit",
                             "sfx_needle_hit_center",
                             "sfx_hurricane",
                             "sfx_toilet",
                             "sfx_result_count",
                             "sfx_purchase_ok",
                             "sfx_purchase_fail",
                             "sfx_win",
                             "sfx_lose",
                             "sfx_click",
                             "sfx_player_hit",
                             "sfx_shot",
                             "sfx_not_ready"})
        EXPECT_TRUE(AudioLibrary::Has(name)) << name;
}

// The shot's two sounds come with every press: short enough not to pile up when the
// player taps fast, and the refusal lower than the shot, so the ear tells them apart.
TEST(GameSounds, TheShotAndTheNotReadyCueAreShortAndTellApart) {
    AudioLibrary lib(true);
    const ClipPtr shot = lib.Get("sfx_shot"), refused = lib.Get("sfx_not_ready");
    ASSERT_TRUE(shot && refused);
    EXPECT_LE(shot->length, 0.3);
    EXPECT_LE(refused->length, 0.3);
    // Zero crossings per second: a rough pitch of each clip.
    const auto crossings = [](const ClipPtr& c) {
        int n = 0;
        const auto& s = c->Samples();
        // Counts changes of sign, with zero on the positive side: -5, 0, 5 is one crossing, not
        // two. Starting at 1 lets each sample look back at the one before it. A steady tone
        // crosses twice a cycle, so 440 Hz gives about 880 a second.
        for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n / c->length;
    };
    // More than twice the crossings puts steady tones more than an octave apart.
    EXPECT_GT(crossings(shot), 2 * crossings(refused));
}

TEST(GameSounds, WithoutDataEffectsKeepTheirLengthButRenderNothing) {
    AudioLibrary full(true), bare(false);
    for (std::string_view name : AudioLibrary::Names()) {
        ClipPtr a = full.Get(name), b = bare.Get(name);
        EXPECT_DOUBLE_EQ(a->length, b->length) << name;
        if (!b->isMusic()) {
            EXPECT_FALSE(b->hasData()) << name;
        }
    }
}

}  // namespace
}  // namespace pi
