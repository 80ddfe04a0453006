/*
 * Checks that ParseTune turns tune text into tracks of timed notes, and that the General MIDI
 * lookups turn names into numbers. Two tables drive the parameterised tests: one pairs a line of
 * music with its expected notes, the other pairs a faulty text with words its error must contain.
 * The other parser tests read one text each for gate, velocity, track settings, total length and
 * comments. Times are in ticks, 480 to a quarter note, and a parse meant to succeed is checked
 * with ok() before its tracks are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/tune_parser.h"
#include "tests/support/case_names.h"

namespace pi {
namespace {

// The three vectors run in parallel: entry i of each describes note i. A chord gives one entry per
// key, and a rest gives none.
struct NoteCase {
    const char* body;
    std::vector<int> keys;
    std::vector<int> starts;
    std::vector<int> lengths;
};

class NoteParsing : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteParsing, GivesKeysStartsAndLengths) {
    const NoteCase& c = GetParam();
    // Gate 100 makes a note sound for its whole written length. At the default gate a quarter
    // would give 432 ticks, not 480, and the table would have to mix both rules.
    TuneParseResult r = ParseTune(std::string("track t gate 100\n") + c.body);
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<int> keys, starts, lengths;
    for (const TuneNote& n : r.tune.tracks.at(0).notes) {
        keys.push_back(n.key);
        starts.push_back(n.startTick);
        lengths.push_back(n.lengthTicks);
    }
    // Whole vectors are compared, so a missing or surplus note fails as surely as a wrong one.
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(lengths, c.lengths);
}

// A length is a fraction of a whole note of 1920 ticks: 4 gives 480, 4. gives 480 + 240 = 720, 8t
// gives two thirds of 240 = 160, and 2+8 gives 960 + 240 = 1200. A chord moves time on once for
// all its keys, and each pass of a group starts where the one before ended.
INSTANTIATE_TEST_SUITE_P(
    Words, NoteParsing,
    ::testing::Values(
        NoteCase{"C4 D E", {60, 62, 64}, {0, 480, 960}, {480, 480, 480}},        // octave carries on
        NoteCase{"C#5:8 Db5 B3", {73, 73, 59}, {0, 240, 480}, {240, 240, 240}},  // length carries on
        NoteCase{"B3:4. Bb3:16", {59, 58}, {0, 720}, {720, 120}},                // dotted
        NoteCase{"C4:8t C4 C4 D4:1", {60, 60, 60, 62}, {0, 160, 320, 480}, {160, 160, 160, 1920}},
        NoteCase{"C4:2+8 D4", {60, 62}, {0, 1200}, {1200, 1200}},       // joined lengths
        NoteCase{"R:4 C4 r:8 G9", {60, 127}, {480, 1200}, {480, 240}},  // rests; top key
        NoteCase{"[C4 E G]:2 A4", {60, 64, 67, 69}, {0, 0, 0, 960}, {960, 960, 960, 960}},
        NoteCase{"(C4:8 D4)x3", {60, 62, 60, 62, 60, 62}, {0, 240, 480, 720, 960, 1200}, std::vector<int>(6, 240)},
        NoteCase{"((C4:16)x2 D4:8)x2",
                 {60, 60, 62, 60, 60, 62},
                 {0, 120, 240, 480, 600, 720},
                 {120, 120, 240, 120, 120, 240}},
        NoteCase{"kick:8 [snare hat] ohat", {36, 38, 42, 46}, {0, 240, 240, 480}, {240, 240, 240, 240}},
        NoteCase{"C0:1 | C4:1 |", {12, 60}, {0, 1920}, {1920, 1920}}),
    [](const auto& c) { return ::pi::test::Numbered(c.index, ::pi::test::CaseName(c.param.body)); });

TEST(TuneParser, GateShortensTheSoundButNotTheTime) {
    TuneParseResult r = ParseTune("track a\nC4 D4\ntrack b gate 50\nC4:2 R:4");
    ASSERT_TRUE(r.ok()) << r.error;
    const TuneTrack& a = r.tune.tracks[0];
    const TuneTrack& b = r.tune.tracks[1];
    EXPECT_EQ(a.notes[0].lengthTicks, 432);  // default gate 90
    EXPECT_EQ(a.notes[1].startTick, 480);
    EXPECT_EQ(b.notes[0].lengthTicks, 480);
    // Track length adds up written time, 480 + 480, not the 480 + 432 at which the last sound
    // stops.
    EXPECT_EQ(a.lengthTicks, 960);
    EXPECT_EQ(b.lengthTicks, 1440);  // the trailing rest counts
    EXPECT_EQ(r.tune.LengthTicks(), 1440);
}

TEST(TuneParser, VelocityCarriesOnUntilChanged) {
    TuneParseResult r = ParseTune("track t\nC4 v100 D4 E4 v30 F4");
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<int> v;
    for (const TuneNote& n : r.tune.tracks[0].notes) v.push_back(n.velocity);
    // The 90 is the velocity in force before the first v word, and a v word changes only the notes
    // after it.
    EXPECT_EQ(v, (std::vector<int>{90, 100, 100, 30}));
}

TEST(TuneParser, TrackSettingsAndChannels) {
    TuneParseResult r = ParseTune(
        "tempo 90\nmeter 3/4\n"
        "track lead program steel_drums volume 100 pan 20 reverb 40 mod 64\nC4:2.\n"
        "track beat drums\nkick:2.\n"
        "track bass program 33\nC2:2.\n"
        "track pad program 0 channel 12\nC3:2.\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const Tune& t = r.tune;
    EXPECT_EQ(t.tempoBpm, 90);
    EXPECT_EQ(t.meterBeats, 3);
    EXPECT_EQ(t.meterUnit, 4);
    ASSERT_EQ(t.tracks.size(), 4u);
    // Programs count from 0, both by name and as a number, so the 33 below is kept as written.
    EXPECT_EQ(t.tracks[0].program, 114);
    EXPECT_EQ(t.tracks[0].volume, 100);
    EXPECT_EQ(t.tracks[0].pan, 20);
    EXPECT_EQ(t.tracks[0].reverb, 40);
    EXPECT_EQ(t.tracks[0].modulation, 64);
    EXPECT_EQ(t.tracks[0].channel, 0);
    // The drum track takes channel 9 and uses up no melodic number, so the bass after it gets 1.
    // The text counts channels from 1, so "channel 12" is stored as 11.
    EXPECT_EQ(t.tracks[1].channel, 9);
    EXPECT_EQ(t.tracks[1].program, -1);
    EXPECT_EQ(t.tracks[2].channel, 1);
    EXPECT_EQ(t.tracks[2].program, 33);
    EXPECT_EQ(t.tracks[3].channel, 11);
}

TEST(TuneParser, LengthInSecondsFollowsTempoAndLongestTrack) {
    // Track a lasts three quarters; track b lasts 4 + 2, its closing rest included, and sets the
    // length.
    TuneParseResult r = ParseTune("tempo 90\ntrack a\nC4 D4 E4\ntrack b\nC4:1 R:2");
    ASSERT_TRUE(r.ok()) << r.error;
    // Six quarters at 90 a minute.
    EXPECT_DOUBLE_EQ(r.tune.LengthSeconds(), 6 * 60.0 / 90);
}

TEST(TuneParser, CommentsAreSkippedButSharpsAreNotComments) {
    TuneParseResult r = ParseTune("# a tune\ntrack t # the lead\nF#4 # a sharp, then a comment\nG4");
    ASSERT_TRUE(r.ok()) << r.error;
    // The second note also shows that a comment ends with its line.
    ASSERT_EQ(r.tune.tracks[0].notes.size(), 2u);
    EXPECT_EQ(r.tune.tracks[0].notes[0].key, 66);
    EXPECT_EQ(r.tune.tracks[0].notes[1].key, 67);
}

struct ErrorCase {
    const char* text;
    const char* message;
};

class TuneErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TuneErrors, SayWhatAndWhere) {
    TuneParseResult r = ParseTune(GetParam().text);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// The first row has three of the default four beats, so its bar line comes at beat 4 of bar 1. In
// the second, a whole note fills the three beats of bar 1 and one of bar 2, so the line comes at
// beat 2. Line numbers count from 1 and include the track and meter lines.
INSTANTIATE_TEST_SUITE_P(
    Bad, TuneErrors,
    ::testing::Values(
        ErrorCase{"track t\nC4 D4\nE4 |", "line 3: bar line inside bar 1 (at beat 4 of 4)"},
        ErrorCase{"meter 3/4\ntrack t\nC4:1 |", "line 3: bar line inside bar 2 (at beat 2 of 3)"},
        ErrorCase{"track t\nC4:3", "line 2: length '3'"}, ErrorCase{"track t\nC4:", "':' needs a length"},
        ErrorCase{"track t\nH4", "line 2: unknown word 'H4'"}, ErrorCase{"track t\nA9", "outside the MIDI range"},
        ErrorCase{"track t\n(C4", "'(' without ')'"}, ErrorCase{"track t\nC4 )", "')' without '('"},
        ErrorCase{"track t\n[C4 E", "'[' without ']'"}, ErrorCase{"track t\n[C4:8 E]", "a length goes after the chord"},
        ErrorCase{"track t\n(C4)y2", "a group ends with ')' or ')xN'"}, ErrorCase{"track t\nC4 v200", "velocity"},
        ErrorCase{"track t program banjoo", "line 1: unknown program 'banjoo'"},
        ErrorCase{"track t loud", "unknown track setting 'loud'"},
        ErrorCase{"tempo 5\ntrack t\nC4", "tempo must be 20..400"}, ErrorCase{"meter 5/3\ntrack t\nC4", "meter '5/3'"},
        ErrorCase{"C4", "music before the first track line"}, ErrorCase{"# nothing", "no tracks"}),
    [](const auto& c) { return ::pi::test::Numbered(c.index, ::pi::test::CaseName(c.param.message)); });

// Programs run from 0 to 127 and 0 is a real one, so an unknown name gives -1. A note word such as
// C4 is no drum name either.
TEST(GmNames, ProgramsAndDrumsByName) {
    EXPECT_EQ(GmProgram("acoustic_grand_piano"), 0);
    EXPECT_EQ(GmProgram("music_box"), 10);
    EXPECT_EQ(GmProgram("tuba"), 58);
    EXPECT_EQ(GmProgram("gunshot"), 127);
    EXPECT_EQ(GmProgram("kazoo"), -1);
    EXPECT_EQ(GmDrumKey("kick"), 36);
    EXPECT_EQ(GmDrumKey("snare"), 38);
    EXPECT_EQ(GmDrumKey("triangle"), 81);
    EXPECT_EQ(GmDrumKey("C4"), -1);
}

}  // namespace
}  // namespace pi
