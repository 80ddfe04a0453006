#pragma once
// A tape of a run's input: for every frame its length and the events fed for it
// (a channel number and a value, whose meaning belongs to whoever records them).
// Replaying the tape into the same program plays the same run. Frame lengths are
// whole ticks of 1/6000 s (1/60 s is exactly 100), so a recorded run and its
// replay add up the same clock to the last bit on every platform.
//
// Byte coding (little tapes: a frame is one byte when nothing but its length
// changes by a little, and a run of unchanged frames without events is one byte):
//   0x00..0x7f  (n-1): n frames of the previous length, without events
//   0x80..0xbf  one frame, length changed by (b & 0x3f) - 32 ticks, no events
//   0xc0..0xdf  one frame, length changed by (b & 0x1f) - 16 ticks, then its events
//   0xe0        one frame, length changed by a zigzag varint, then its events
//   0xe1        one frame, length changed by a zigzag varint, no events
//   events (1..kMaxTapeEvents): each a channel byte (0..kMaxTapeChannel, with 0x80 set
//   when another event follows), then its value as a zigzag varint
// The first frame's "previous length" is 100 ticks.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pi {

inline constexpr std::uint32_t kTapeTicksPerSecond = 6000;
inline constexpr std::uint32_t kTapeFirstFrameTicks = 100;  // 1/60 s
inline constexpr std::uint32_t kMaxTapeFrameTicks = 6000;   // a frame never lasts more than a second
inline constexpr std::size_t kMaxTapeEvents = 32;           // per frame
inline constexpr std::uint8_t kMaxTapeChannel = 63;

/// Seconds of a frame of `ticks` (the same double everywhere: a correctly rounded division).
inline double TapeSeconds(std::uint32_t ticks) { return static_cast<double>(ticks) / kTapeTicksPerSecond; }

struct TapeEvent {
    std::uint8_t channel = 0;
    std::int32_t value = 0;
};

/// Turns measured frame lengths into whole ticks, carrying what rounding leaves over to
/// the next frame so the game clock keeps pace with the wall clock.
class TapeClock {
public:
    /// Ticks for a frame measured as `seconds` (at least 1, at most kMaxTapeFrameTicks).
    std::uint32_t Ticks(double seconds);

private:
    double carry_ = 0;
};

/// Writes a tape frame by frame. No allocation per frame beyond the byte buffer's growth.
class InputTapeWriter {
public:
    /// Starts a frame of `ticks` (1..kMaxTapeFrameTicks; clamped); ends the one before.
    void BeginFrame(std::uint32_t ticks);
    /// Adds an event to the frame under way (after BeginFrame). False when the frame
    /// already holds kMaxTapeEvents or the channel is out of range: nothing is added.
    bool Add(std::uint8_t channel, std::int32_t value);
    /// Ends the frame under way (BeginFrame and Finish do it too).
    void EndFrame();
    /// Ends the last frame; the tape's bytes.
    const std::vector<std::uint8_t>& Finish();
    std::uint32_t frames() const { return frames_; }
    void Clear();

private:
    void FlushRun();
    std::vector<std::uint8_t> bytes_;
    std::uint32_t previousTicks_ = kTapeFirstFrameTicks;
    std::uint32_t ticks_ = 0;
    TapeEvent events_[kMaxTapeEvents];
    std::size_t eventCount_ = 0;
    std::uint32_t run_ = 0;  // frames of the previous length without events, not yet written
    bool open_ = false;
    std::uint32_t frames_ = 0;
};

/// One frame read back.
struct TapeFrame {
    std::uint32_t ticks = 0;
    std::size_t eventCount = 0;
    TapeEvent events[kMaxTapeEvents];
};

/// Reads a tape frame by frame; any malformed byte stops it with a reason.
class InputTapeReader {
public:
    explicit InputTapeReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    /// The next frame; false at the end of the tape or on malformed bytes (then error() says why).
    bool Next(TapeFrame& frame);
    bool atEnd() const { return run_ == 0 && pos_ >= bytes_.size(); }
    const std::string& error() const { return error_; }

private:
    bool Fail(const char* why);
    bool ReadVarint(std::uint32_t& out);
    bool ApplyDelta(std::int64_t delta);
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::uint32_t ticks_ = kTapeFirstFrameTicks;
    std::uint32_t run_ = 0;
    std::string error_;
};

/// Zigzag varints, shared with the files that carry a tape.
void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t value);
inline std::uint32_t Zigzag(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}
inline std::int32_t Unzigzag(std::uint32_t u) {
    return static_cast<std::int32_t>(u >> 1) ^ -static_cast<std::int32_t>(u & 1);
}

}  // namespace pi
