/*
 * Codes input frames into bytes and back, each frame as a change from the previous frame's length.
 * The writer holds a frame open until the next begins, so that it can pick a compact form or add
 * the frame to a run of unchanged ones. The reader mirrors those choices, keeping the current
 * length and the rest of a run between calls, and stops for good at the first malformed byte.
 */
#include "platform/input/input_tape.h"

#include <algorithm>
#include <cmath>

namespace pi {

// Frames of 0.0167 s want 100.2 ticks: the first two give 100 and carry 0.2, then 0.4; the third
// wants 100.6, gives 101 and carries -0.4.
std::uint32_t TapeClock::Ticks(double seconds) {
    const double wanted = seconds * kTapeTicksPerSecond + carry_;
    const double whole = std::clamp(std::round(wanted), 1.0, static_cast<double>(kMaxTapeFrameTicks));
    carry_ = std::clamp(wanted - whole, -1.0, 1.0);  // a clamped frame carries no backlog on
    return static_cast<std::uint32_t>(whole);
}

// Low seven bits go first, with 0x80 marking that more follow: 300 becomes 0xac 0x02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void InputTapeWriter::Clear() { *this = InputTapeWriter(); }

void InputTapeWriter::BeginFrame(std::uint32_t ticks) {
    EndFrame();
    ticks_ = std::clamp<std::uint32_t>(ticks, 1, kMaxTapeFrameTicks);
    eventCount_ = 0;
    open_ = true;
}

bool InputTapeWriter::Add(std::uint8_t channel, std::int32_t value) {
    if (!open_ || eventCount_ >= kMaxTapeEvents || channel > kMaxTapeChannel) return false;
    events_[eventCount_++] = {channel, value};
    return true;
}

void InputTapeWriter::FlushRun() {
    while (run_ > 0) {
        // One byte covers at most 128 frames: a run of 200 becomes 0x7f and 0x47.
        const std::uint32_t n = std::min<std::uint32_t>(run_, 128);
        bytes_.push_back(static_cast<std::uint8_t>(n - 1));
        run_ -= n;
    }
}

void InputTapeWriter::EndFrame() {
    if (!open_) return;
    open_ = false;
    ++frames_;
    const std::int64_t delta = static_cast<std::int64_t>(ticks_) - previousTicks_;
    previousTicks_ = ticks_;
    if (delta == 0 && eventCount_ == 0) {
        ++run_;
        return;
    }
    // The waiting run came before this frame, so its bytes must too. Going from 100 to 103 ticks
    // then gives 0xa3 without events, or 0xd3 with them.
    FlushRun();
    if (eventCount_ == 0 && delta >= -32 && delta <= 31) {
        bytes_.push_back(static_cast<std::uint8_t>(0x80 | (delta + 32)));
        return;
    }
    if (eventCount_ > 0 && delta >= -16 && delta <= 15) {
        bytes_.push_back(static_cast<std::uint8_t>(0xc0 | (delta + 16)));
    } else {
        bytes_.push_back(eventCount_ > 0 ? 0xe0 : 0xe1);
        PutVarint(bytes_, Zigzag(static_cast<std::int32_t>(delta)));
    }
    for (std::size_t i = 0; i < eventCount_; ++i) {
        const bool more = i + 1 < eventCount_;
        bytes_.push_back(static_cast<std::uint8_t>(events_[i].channel | (more ? 0x80 : 0)));
        PutVarint(bytes_, Zigzag(events_[i].value));
    }
}

const std::vector<std::uint8_t>& InputTapeWriter::Finish() {
    EndFrame();
    FlushRun();
    return bytes_;
}

// Moving to the end makes atEnd true as well, so only error() tells a broken tape from a finished
// one.
bool InputTapeReader::Fail(const char* why) {
    error_ = why;
    pos_ = bytes_.size();
    run_ = 0;
    return false;
}

bool InputTapeReader::ReadVarint(std::uint32_t& out) {
    out = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (pos_ >= bytes_.size()) return Fail("the tape ends inside a number");
        const std::uint8_t b = bytes_[pos_++];
        // At shift 28 only four of the 32 bits are left, so a fifth byte above 0x0f is refused.
        if (shift == 28 && (b & 0xf0) != 0) return Fail("a number on the tape is too large");
        out |= static_cast<std::uint32_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return true;
    }
    return Fail("a number on the tape is too long");
}

bool InputTapeReader::ApplyDelta(std::int64_t delta) {
    // Added in 64 bits, so an extreme delta cannot wrap into the valid range.
    const std::int64_t ticks = static_cast<std::int64_t>(ticks_) + delta;
    if (ticks < 1 || ticks > kMaxTapeFrameTicks) return Fail("a frame's length is out of range");
    ticks_ = static_cast<std::uint32_t>(ticks);
    return true;
}

bool InputTapeReader::Next(TapeFrame& frame) {
    frame.eventCount = 0;
    if (!error_.empty()) return false;
    if (run_ > 0) {
        --run_;
        frame.ticks = ticks_;
        return true;
    }
    if (pos_ >= bytes_.size()) return false;
    const std::uint8_t lead = bytes_[pos_++];
    if (lead < 0x80) {
        // A lead of 5 stands for six frames: this one, and five that later calls hand out without
        // reading a byte.
        run_ = lead;  // this frame and `lead` more
        frame.ticks = ticks_;
        return true;
    }
    if (lead < 0xc0) {
        if (!ApplyDelta(static_cast<std::int64_t>(lead & 0x3f) - 32)) return false;
        frame.ticks = ticks_;
        return true;
    }
    if (lead < 0xe0) {
        if (!ApplyDelta(static_cast<std::int64_t>(lead & 0x1f) - 16)) return false;
    } else if (lead == 0xe0 || lead == 0xe1) {
        std::uint32_t u = 0;
        if (!ReadVarint(u) || !ApplyDelta(Unzigzag(u))) return false;
        if (lead == 0xe1) {
            frame.ticks = ticks_;
            return true;
        }
    } else {
        return Fail("an unknown frame code on the tape");
    }
    frame.ticks = ticks_;
    for (bool more = true; more;) {
        if (pos_ >= bytes_.size()) return Fail("the tape ends inside a frame");
        // Checked before the store, because events has room for exactly kMaxTapeEvents entries.
        if (frame.eventCount >= kMaxTapeEvents) return Fail("a frame holds too many events");
        const std::uint8_t byte = bytes_[pos_++];
        more = (byte & 0x80) != 0;
        const std::uint8_t channel = byte & 0x7f;
        if (channel > kMaxTapeChannel) return Fail("an event's channel is out of range");
        std::uint32_t u = 0;
        if (!ReadVarint(u)) return false;
        frame.events[frame.eventCount++] = {channel, Unzigzag(u)};
    }
    return true;
}

}  // namespace pi
