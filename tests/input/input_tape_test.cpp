// The input tape gives back every frame's length and events as written, in few bytes,
// and stops with a reason on any malformed byte.
#include <gtest/gtest.h>

#include <random>

#include "platform/input/input_tape.h"

namespace pi {
namespace {

// Sends recorded frames through the tape writer and back through the reader, and checks that
// lengths and events come out unchanged. Write and Read are the two halves of that trip, and
// ExpectSame compares its ends. Other tests hold the encoded size to a limit, check on its own the
// clock that turns seconds into ticks, and feed the reader malformed or random bytes.
struct Frame {
    std::uint32_t ticks;
    std::vector<TapeEvent> events;
};

// BeginFrame has to come before a frame's Add calls, since Add refuses when no frame is open. A
// refusal fails the test here instead of showing up later as a lost event.
std::vector<std::uint8_t> Write(const std::vector<Frame>& frames) {
    InputTapeWriter writer;
    for (const Frame& f : frames) {
        writer.BeginFrame(f.ticks);
        for (const TapeEvent& e : f.events) EXPECT_TRUE(writer.Add(e.channel, e.value));
    }
    return writer.Finish();
}

// Next returns false both at the end of the tape and at a bad byte, so only the error text tells
// the two apart.
std::vector<Frame> Read(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
    InputTapeReader reader(bytes);
    // One TapeFrame serves every call to Next, so its events are copied out before the next call.
    TapeFrame frame;
    std::vector<Frame> out;
    while (reader.Next(frame)) out.push_back({frame.ticks, {frame.events, frame.events + frame.eventCount}});
    if (error) *error = reader.error();
    return out;
}

void ExpectSame(const std::vector<Frame>& a, const std::vector<Frame>& b) {
    // The sizes are asserted, not just expected, because the loop below indexes b with a's
    // positions.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].ticks, b[i].ticks) << i;
        ASSERT_EQ(a[i].events.size(), b[i].events.size()) << i;
        for (std::size_t k = 0; k < a[i].events.size(); ++k) {
            EXPECT_EQ(a[i].events[k].channel, b[i].events[k].channel) << i;
            EXPECT_EQ(a[i].events[k].value, b[i].events[k].value) << i;
        }
    }
}

TEST(InputTape, GivesBackEveryKindOfFrame) {
    const std::vector<Frame> frames = {
        {100, {}},         {100, {}},                                        // a run
        {112, {}},         {80, {}},                                         // small changes
        {95, {{2, -128}}}, {95, {{3, INT32_MIN}, {4, INT32_MAX}, {63, 0}}},  // events, the extremes
        {6000, {}},        {1, {{5, 7}}},
        {4000, {{1, 1}}},  // large changes, with and without events
    };
    ExpectSame(Read(Write(frames)), frames);
}

TEST(InputTape, AMinuteOfSteadyFramesTakesAFewBytesAndUnevenOnesAboutOneAFrame) {
    std::vector<Frame> steady(3600, Frame{100, {}});
    // Even one byte a frame would come to 3600, so the limit holds only if a run of equal frames
    // is stored together.
    EXPECT_LE(Write(steady).size(), 30u);
    std::mt19937 rng(7);
    std::vector<Frame> uneven;
    TapeClock clock;
    // Each frame lasts between 14.67 and 18.67 ms, about 88 to 112 ticks.
    for (int i = 0; i < 3600; ++i) uneven.push_back({clock.Ticks(1.0 / 60 + (rng() % 4000) * 1e-6 - 0.002), {}});
    const auto bytes = Write(uneven);
    EXPECT_LE(bytes.size(), 3700u);
    ExpectSame(Read(bytes), uneven);
}

TEST(InputTape, TheClockCarriesRoundingOverSoTheSumKeepsPace) {
    TapeClock clock;
    std::uint64_t ticks = 0;
    // 100 ticks are 1/60 s, so 0.01666 s is 99.96 ticks. Rounding each frame alone to 100 would
    // gain 240 ticks over 6000 frames, while the check allows one.
    for (int i = 0; i < 6000; ++i) ticks += clock.Ticks(0.01666);
    EXPECT_NEAR(static_cast<double>(ticks) / kTapeTicksPerSecond, 6000 * 0.01666, 1.0 / kTapeTicksPerSecond);
    EXPECT_EQ(TapeSeconds(100), 1.0 / 60);  // the headless frame, to the bit
}

TEST(InputTape, AFullFrameRefusesMoreEventsAndBadChannels) {
    InputTapeWriter writer;
    EXPECT_FALSE(writer.Add(1, 1)) << "no frame begun";
    writer.BeginFrame(100);
    for (std::size_t i = 0; i < kMaxTapeEvents; ++i) EXPECT_TRUE(writer.Add(1, static_cast<std::int32_t>(i)));
    EXPECT_FALSE(writer.Add(1, 99));
    writer.BeginFrame(100);
    // The new frame is still empty, so only the channel can cause this refusal.
    EXPECT_FALSE(writer.Add(kMaxTapeChannel + 1, 0));
    const auto frames = Read(writer.Finish());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].events.size(), kMaxTapeEvents);
}

TEST(InputTape, MalformedBytesStopWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"unknown code", {0xf0}},
        {"cut inside a frame", {0xd0}},
        {"cut inside a value", {0xd0, 0x02, 0x80}},
        {"a value too long", {0xd0, 0x02, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}},
        {"a channel out of range", {0xd0, 0x40, 0x00}},
        {"a length below one tick", {0xe1, 0xc7, 0x01}},
        {"a length over a second", {0xe1, 0xa0, 0x5d}},
        {"too many events", std::vector<std::uint8_t>(1, 0xd0)},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = c.bytes;
        // The length of this case depends on kMaxTapeEvents, so the loop builds it here, with one
        // event more than the limit.
        if (std::string(c.name) == "too many events")
            for (std::size_t i = 0; i <= kMaxTapeEvents; ++i) bytes.insert(bytes.end(), {0x81, 0x00});
        std::string error;
        Read(bytes, &error);
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Random bytes never crash the reader, and whatever it reads stays within the limits.
TEST(InputTape, RandomBytesAreReadSafely) {
    std::mt19937 rng(11);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bytes(rng() % 64);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        for (const Frame& f : Read(bytes)) {
            EXPECT_GE(f.ticks, 1u);
            EXPECT_LE(f.ticks, kMaxTapeFrameTicks);
            EXPECT_LE(f.events.size(), kMaxTapeEvents);
        }
    }
}

}  // namespace
}  // namespace pi
