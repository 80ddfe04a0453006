/*
 * Serialises a Tune into the bytes of a MIDI file held in one vector. WriteMidi emits the file
 * header, then a tempo and meter track, then one track per tune track. Each goes through its own
 * TrackBuilder, which turns absolute ticks into deltas and collects the body first, because the
 * chunk header must state its length. Events therefore have to reach a builder in tick order, with
 * End last and AppendTo after it.
 */
#include "platform/audio/midi_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace pi {

// Splits the value into 7-bit groups, lowest first, then writes them highest first with the top
// bit set on all but the last. For 480 the groups are 0x60 and 0x03, written as 0x83 0x60. Zero
// still yields one byte, as the loop body runs before its test.
void AppendVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[4];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value != 0 && n < 4);
    while (n > 1) out.push_back(groups[--n] | 0x80);
    out.push_back(groups[0]);
}

namespace {

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Byte by byte: g++ 12 misreads inserting an initializer list as an overflow.
void AppendBytes(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) out.push_back(b);
}

void Append16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Collects one track's events with their delta times, then frames them as an MTrk chunk.
class TrackBuilder {
public:
    // The tick counts from the track's start and must not be below the previous event's, or the
    // unsigned delta would wrap to a huge value.
    void Event(int tick, std::initializer_list<std::uint8_t> bytes) {
        AppendVarLen(body_, static_cast<std::uint32_t>(tick - last_));
        last_ = tick;
        AppendBytes(body_, bytes);
    }
    void Name(std::string_view name) {
        AppendVarLen(body_, 0);
        AppendBytes(body_, {0xFF, 0x03});
        AppendVarLen(body_, static_cast<std::uint32_t>(name.size()));
        for (char c : name) body_.push_back(static_cast<std::uint8_t>(c));
    }
    void End(int tick) { Event(tick, {0xFF, 0x2F, 0x00}); }
    void AppendTo(std::vector<std::uint8_t>& file) const {
        AppendBytes(file, {'M', 'T', 'r', 'k'});
        Append32(file, static_cast<std::uint32_t>(body_.size()));
        file.insert(file.end(), body_.begin(), body_.end());
    }

private:
    std::vector<std::uint8_t> body_;
    int last_ = 0;
};

struct NoteEvent {
    int tick;
    bool on;
    int key;
    int velocity;
};

}  // namespace

std::vector<std::uint8_t> WriteMidi(const Tune& tune) {
    const int end = tune.LengthTicks();
    std::vector<std::uint8_t> file;
    AppendBytes(file, {'M', 'T', 'h', 'd'});
    Append32(file, 6);
    Append16(file, 1);
    // One more than the tune's own tracks, for the conductor.
    Append16(file, static_cast<std::uint16_t>(tune.tracks.size() + 1));
    Append16(file, Tune::kTicksPerQuarter);

    TrackBuilder conductor;
    // Microseconds per quarter note, stored in three bytes: 120 bpm gives 500000, written 07 A1
    // 20. The tempo must not be zero.
    const auto usPerQuarter = static_cast<std::uint32_t>(std::lround(60'000'000.0 / tune.tempoBpm));
    conductor.Event(0, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(usPerQuarter >> 16),
                        static_cast<std::uint8_t>(usPerQuarter >> 8), static_cast<std::uint8_t>(usPerQuarter)});
    // The format stores the meter's unit as an exponent of two, so 8 becomes 3; the unit has to be
    // a power of two.
    const auto unitPower = static_cast<std::uint8_t>(std::countr_zero(static_cast<unsigned>(tune.meterUnit)));
    conductor.Event(0, {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(tune.meterBeats), unitPower, 24, 8});
    conductor.End(end);
    conductor.AppendTo(file);

    std::vector<NoteEvent> events;
    for (const TuneTrack& t : tune.tracks) {
        TrackBuilder track;
        track.Name(t.name);
        const auto ch = static_cast<std::uint8_t>(t.channel & 0x0F);
        track.Event(0, {static_cast<std::uint8_t>(0xB0 | ch), 7, static_cast<std::uint8_t>(t.volume)});
        track.Event(0, {static_cast<std::uint8_t>(0xB0 | ch), 10, static_cast<std::uint8_t>(t.pan)});
        if (t.reverb >= 0)
            track.Event(0, {static_cast<std::uint8_t>(0xB0 | ch), 91, static_cast<std::uint8_t>(t.reverb)});
        if (t.modulation >= 0)
            track.Event(0, {static_cast<std::uint8_t>(0xB0 | ch), 1, static_cast<std::uint8_t>(t.modulation)});
        if (t.program >= 0)
            track.Event(0, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(t.program)});

        events.clear();
        for (const TuneNote& n : t.notes) {
            events.push_back({n.startTick, true, n.key, n.velocity});
            events.push_back({n.startTick + n.lengthTicks, false, n.key, 0});
        }
        // When a key ends and is struck again at the same tick, the note-off must come first, or
        // it would silence the new note.
        std::stable_sort(events.begin(), events.end(), [](const NoteEvent& a, const NoteEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on);
        });
        for (const NoteEvent& e : events) {
            if (e.on)
                track.Event(e.tick, {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(e.key),
                                     static_cast<std::uint8_t>(e.velocity)});
            else track.Event(e.tick, {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(e.key), 0x40});
        }
        // A note may ring past the tune's length; ending at the later tick keeps the last delta
        // from going negative.
        const int last = events.empty() ? 0 : events.back().tick;
        track.End(std::max(end, last));
        track.AppendTo(file);
    }
    return file;
}

}  // namespace pi
