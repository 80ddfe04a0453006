// Pattern 7, the zigzag diarrhea: the most intense. Distorted power chords, a
// shrill zigzag saw lead climbing an octave, orchestra hits and a pounding double
// kick in E minor at full tilt; 12 bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

// Each track adds up to the same twelve bars of four quarters, and an edit has to keep that or the
// parts drift out of step. A length such as :16 carries over to the notes after it until another
// is given, and a bracketed group with xN repeats everything inside, bar lines included. In the
// kit that makes (1 + 3) x 2 = 8 bars, then 1, then 2, then a last bar of twelve sixteenths and a
// quarter. The lead's bars 5 to 8 are bars 1 to 4 an octave higher.
extern const char kPattern7[] = R"(
tempo 192

track lead program lead_sawtooth volume 71 pan 72 gate 85
| E5:16 G5 F#5 A5 G5 B5 A5 C6 B5:4 E5:8 F5 | G5:16 B5 A5 C6 B5 D6 C6 E6 D6:4 B5:8 G5 |
| F5:16 A5 G5 B5 A5 C6 B5 D6 C6:8 B5 A5 G5 | F#5:16 A5 G5 B5 A5 C6 B5 D#6 E6:4 R |
| E6:16 G6 F#6 A6 G6 B6 A6 C7 B6:4 E6:8 F6 | G6:16 B6 A6 C7 B6 D7 C7 E7 D7:4 B6:8 G6 |
| F6:16 A6 G6 B6 A6 C7 B6 D7 C7:8 B6 A6 G6 | F#6:16 A6 G6 B6 A6 C7 B6 D#7 E7:4 R |
| C6:16 E6 D6 F6 E6 G6 F6 A6 G6:8 E6 C6 E6 | D6:16 F#6 E6 G6 F#6 A6 G6 B6 A6:8 F#6 D6 F#6 |
| B5:16 D#6 C#6 E6 D#6 F#6 E6 G6 F#6:8 D#6 B5 A5 | B5:16 A#5 B5 C6 C#6 D6 D#6 E6 B6:4 R |

track guitar program distortion_guitar volume 65 pan 40 gate 70
( [E3 B3]:8 [E3 B3] [F3 C4] [E3 B3] [G3 D4] [E3 B3] [A3 E4] [G3 D4] | )x8
( [C3 G3]:8 [C3 G3] [C3 G3] [D3 A3] [C3 G3]:4 [C3 G3] | )x1
( [D3 A3]:8 [D3 A3] [D3 A3] [E3 B3] [D3 A3]:4 [D3 A3] | )x1
[B2 F#3]:8 [B2 F#3] [B2 F#3] [C3 G3] [B2 F#3]:4 [B2 F#3] | [B2 F#3]:8 [B2 F#3] [C3 G3] [C#3 G#3] [D#3 A#3]:4 R |

track bass program synth_bass_2 volume 79 gate 70
( ( E2:8 E2 E3 E2 )x2 | )x8
( C2:8 C2 C3 C2 )x2 | ( D2:8 D2 D3 D2 )x2 | ( B1:8 B1 B2 B1 )x2 | B1:8 B1 C2 C#2 D#2:4 R |

track hits program orchestra_hit volume 66 gate 60
( [E4 B4 E5]:4 R:2. | R:1 | R:1 | R:1 | )x2
[C4 G4 C5]:4 R:2. | [D4 A4 D5]:4 R:2. | [B3 F#4 B4]:4 R:2. | [B3 F#4 B4]:4 R:4 [B3 D#4 B4]:4 R |

track kit drums volume 76
( [kick crash]:8 [kick hat] [snare hat] [kick hat] [kick hat] [kick hat] [snare hat] [kick hat] |
  ( ( [kick hat]:8 [kick hat] [snare hat] [kick hat] )x2 | )x3 )x2
[kick crash]:8 [kick hat] [snare hat] [kick hat] [kick hat] [kick hat] [snare hat] [kick hat] |
( ( [kick hat]:8 [kick hat] [snare hat] [kick hat] )x2 | )x2
[kick snare]:16 snare snare snare tom_hi tom_hi tom_mid tom_mid tom_low tom_low tom_floor tom_floor [kick crash]:4 |
)";

}  // namespace pi::tunes
