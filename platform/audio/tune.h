#pragma once
// A tune as note data: tracks of timed notes on MIDI channels, measured in ticks
// of a quarter note. Made by ParseTune, turned into a MIDI file by WriteMidi.
#include <string>
#include <vector>

namespace pi {

struct TuneNote {
    int startTick = 0;
    int lengthTicks = 0;  // sounding length (the gate of the track already applied)
    int key = 60;         // MIDI key, 60 = C4 (middle C)
    int velocity = 90;    // 1..127
};

struct TuneTrack {
    std::string name;
    int channel = 0;              // 0-based MIDI channel; 9 is General MIDI percussion
    int program = -1;             // General MIDI program 0..127; -1 sends none (percussion)
    int volume = 100;             // controller 7
    int pan = 64;                 // controller 10, 64 = centre
    int reverb = -1;              // controller 91, -1 sends none
    int modulation = -1;          // controller 1 (vibrato depth), -1 sends none
    int lengthTicks = 0;          // the track's written length, rests included
    std::vector<TuneNote> notes;  // in start order
};

struct Tune {
    static constexpr int kTicksPerQuarter = 480;
    double tempoBpm = 120;  // quarter notes per minute
    int meterBeats = 4;     // time signature, e.g. 3/4
    int meterUnit = 4;
    std::vector<TuneTrack> tracks;

    /// The tune's length in ticks: the end of its longest track.
    int LengthTicks() const;
    /// The tune's length in seconds at its tempo.
    double LengthSeconds() const;
    /// Seconds at this tune's tempo for a number of ticks.
    double TicksToSeconds(int ticks) const { return ticks * 60.0 / (tempoBpm * kTicksPerQuarter); }
};

}  // namespace pi
