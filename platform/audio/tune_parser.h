#pragma once
// The project's note format: tunes are written as text and parsed into a Tune.
//
//   # a comment runs from '#' at the start of a word to the end of the line
//   tempo 132            quarter notes per minute (before the first track)
//   meter 3/4            time signature; bar lines are checked against it (default 4/4)
//   track lead program steel_drums volume 100 pan 70 gate 85 reverb 40
//   track beat drums volume 90
//
// A `track` line starts a track; the words after its name set it up:
//   program P   General MIDI instrument, by number 0..127 or by snake_case name
//               ("acoustic_grand_piano", "steel_drums", "music_box", ...)
//   drums       General MIDI percussion (channel 10, no program)
//   channel C   MIDI channel 1..16 (default: the next free melodic channel)
//   volume V, pan P, reverb R, mod M   controllers 7, 10, 91 and 1 (vibrato), 0..127
//   gate G      percent of each note's written length that sounds (default 90)
//
// The lines after a track line are its music, words separated by spaces:
//   C4 D#5 Eb3 B2   a note: letter A-G, '#' or 'b', octave (C4 = middle C = key 60);
//                   the octave may be left out and is then the previous note's
//   C5:8            a length after ':' - 1 2 4 8 16 32 (whole .. thirty-second),
//                   '.' dotted, 't' triplet, '+' joins lengths (2+8); the length may
//                   be left out and is then the previous one (at first a quarter)
//   R:4 r:8         a rest
//   kick snare hat  a percussion sound by name (see GmDrumKey), on any track
//   [C4 E G]:2      a chord: notes or percussion sounding together
//   v100            velocity 1..127 for the notes that follow (default 90)
//   ( ... )x4       the words inside, played 4 times (groups nest)
//   |               a bar line: it must fall on a whole bar of the meter, which
//                   catches a wrong length while composing
#include <string>
#include <string_view>

#include "platform/audio/tune.h"

namespace pi {

struct TuneParseResult {
    Tune tune;
    /// Empty when the text parsed; otherwise "line N: what is wrong".
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses a tune written in the note format above.
TuneParseResult ParseTune(std::string_view text);

/// The General MIDI program number for a snake_case instrument name, or -1.
int GmProgram(std::string_view name);
/// The General MIDI percussion key for a sound name ("kick", "snare", "hat", ...), or -1.
int GmDrumKey(std::string_view name);

}  // namespace pi
