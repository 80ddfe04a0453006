#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/midi_writer.h"
#include "platform/audio/tune_parser.h"
#include "tests/support/case_names.h"

namespace pi {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A parse error is reported but does not stop the test, so the byte checks after it may fail as
// well.
Bytes Midi(const char* text) {
    TuneParseResult r = ParseTune(text);
    EXPECT_TRUE(r.ok()) << r.error;
    return WriteMidi(r.tune);
}

struct VarLenCase {
    std::uint32_t value;
    Bytes bytes;
};

class VarLen : public ::testing::TestWithParam<VarLenCase> {};

TEST_P(VarLen, MatchesTheMidiFileEncoding) {
    Bytes out;
    AppendVarLen(out, GetParam().value);
    EXPECT_EQ(out, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Quantities, VarLen,
                         ::testing::Values(VarLenCase{0x00, {0x00}}, VarLenCase{0x40, {0x40}}, VarLenCase{0x7F, {0x7F}},
                                           VarLenCase{0x80, {0x81, 0x00}}, VarLenCase{0x2000, {0xC0, 0x00}},
                                           VarLenCase{0x3FFF, {0xFF, 0x7F}}, VarLenCase{0x4000, {0x81, 0x80, 0x00}},
                                           VarLenCase{0x1FFFFF, {0xFF, 0xFF, 0x7F}},
                                           VarLenCase{0x200000, {0x81, 0x80, 0x80, 0x00}},
                                           VarLenCase{0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}),
                         [](const auto& c) { return "Of" + std::to_string(c.param.value); });

TEST(MidiWriter, SmallTuneByteForByte) {
    // The bytes as the file lays them out, a chunk or an event a line.
    // clang-format off
    const Bytes expected = {
        // header: format 1, two tracks, 480 ticks a quarter
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0,
        // conductor: tempo 500000 us (120 a minute), 4/4, end after 1200 ticks
        'M', 'T', 'r', 'k', 0, 0, 0, 20,
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
        0x00, 0xFF, 0x58, 0x04, 4, 2, 24, 8,
        0x89, 0x30, 0xFF, 0x2F, 0x00,
        // the track: name, volume, pan, program, C4 for 480, rest, D4 for 240
        'M', 'T', 'r', 'k', 0, 0, 0, 39,
        0x00, 0xFF, 0x03, 0x01, 't',
        0x00, 0xB0, 7, 100,
        0x00, 0xB0, 10, 64,
        0x00, 0xC0, 0,
        0x00, 0x90, 60, 90,
        0x83, 0x60, 0x80, 60, 0x40,
        0x83, 0x60, 0x90, 62, 90,
        0x81, 0x70, 0x80, 62, 0x40,
        0x00, 0xFF, 0x2F, 0x00,
    };
    // clang-format on
    EXPECT_EQ(Midi("tempo 120\ntrack t program 0 gate 100\nC4:4 R D4:8"), expected);
}

// Walks the chunks of a MIDI file and returns each track's events after its set-up.
struct Chunk {
    std::string type;
    Bytes body;
};
std::vector<Chunk> Chunks(const Bytes& file) {
    std::vector<Chunk> out;
    std::size_t at = 0;
    // Each chunk opens with eight bytes, four of type and four of length. Fewer left over end the
    // loop and are caught by the sum check after it.
    while (at + 8 <= file.size()) {
        // The length is big-endian and does not count the eight opening bytes.
        const std::uint32_t len = (file[at + 4] << 24) | (file[at + 5] << 16) | (file[at + 6] << 8) | file[at + 7];
        out.push_back({std::string(file.begin() + at, file.begin() + at + 4),
                       Bytes(file.begin() + at + 8, file.begin() + at + 8 + len)});
        at += 8 + len;
    }
    EXPECT_EQ(at, file.size()) << "chunk lengths must add up to the file";
    return out;
}

TEST(MidiWriter, ChunkLengthsAddUpAndTracksEndTogether) {
    const Bytes file = Midi("track a\nC4:1 D4:1\ntrack b drums\nkick:4\n");
    const auto chunks = Chunks(file);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].type, "MThd");
    // Starts after the header, the one chunk that is not a track.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(chunks[i].type, "MTrk");
        const Bytes& b = chunks[i].body;
        ASSERT_GE(b.size(), 3u);
        EXPECT_EQ(Bytes(b.end() - 3, b.end()), (Bytes{0xFF, 0x2F, 0x00}));
    }
    // The short drum track waits from its note-off (tick 432, gate 90) to the tune's
    // end at 3840: 3408 ticks = 0x9A 0x50.
    const Bytes& drums = chunks[3].body;
    EXPECT_EQ(Bytes(drums.end() - 5, drums.end()), (Bytes{0x9A, 0x50, 0xFF, 0x2F, 0x00}));
}

TEST(MidiWriter, DrumsSendNoProgramAndUseChannelTen) {
    const auto chunks = Chunks(Midi("track d drums\nkick:4"));
    const Bytes& b = chunks.at(2).body;
    // The mask drops the channel, so a program change on any channel would be found.
    for (std::size_t i = 0; i + 1 < b.size(); ++i) EXPECT_NE(b[i] & 0xF0, 0xC0) << "program change at " << i;
    // Channels are stored from 0, so channel ten is 9 in the low half of 0x99.
    const Bytes noteOn = {0x99, 36, 90};
    EXPECT_NE(std::search(b.begin(), b.end(), noteOn.begin(), noteOn.end()), b.end());
}

TEST(MidiWriter, RepeatedPitchEndsBeforeItStartsAgain) {
    const auto chunks = Chunks(Midi("track t program 0 gate 100\nC4:8 C4"));
    const Bytes& b = chunks.at(2).body;
    // ... on C4, 240 later off C4 then at once on C4 again.
    const Bytes expected = {0x00, 0x90, 60, 90, 0x81, 0x70, 0x80, 60, 0x40, 0x00, 0x90, 60, 90};
    EXPECT_NE(std::search(b.begin(), b.end(), expected.begin(), expected.end()), b.end());
}

}  // namespace
}  // namespace pi
