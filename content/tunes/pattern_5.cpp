// Pattern 5, the diarrhea spray: fast and frantic. Sixteenth-note runs in E minor
// on a square lead, a pumping octave bass, tremolo strings and a polka-fast beat.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

extern const char kPattern5[] = R"(
tempo 184

track lead program lead_square volume 83 pan 70 gate 80
| E5:16 F#5 G5 A5 B5 A5 G5 F#5 E5 F#5 G5 A5 B5:4 | C6:16 B5 A5 G5 E5 G5 A5 B5 C6 B5 A5 G5 E5:4 |
| A5:16 G#5 A5 B5 C6 B5 A5 G#5 A5:8 E5 C5 E5 | B5:16 A#5 B5 C6 D#6 C6 B5 A5 B5:4 R |
| E6:16 D#6 E6 F#6 G6 F#6 E6 D#6 E6 B5 G5 E5 B4:4 | C6:16 B5 C6 D6 E6 D6 C6 B5 C6 G5 E5 C5 G4:4 |
| A5:16 B5 C6 D6 E6 F#6 G6 A6 B6:8 A6 G6 F#6 | E6:8 B5 G5 E5 E6:4 R |

track strings program tremolo_strings volume 67 pan 40 gate 98
| [E4 G4 B4]:1 | [E4 G4 C5]:1 | [E4 A4 C5]:1 | [D#4 F#4 A4 B4]:1 |
| [E4 G4 B4]:1 | [E4 G4 C5]:1 | [E4 A4 C5]:2 [D#4 F#4 B4]:2 | [E4 G4 B4]:2 R:2 |

track bass program synth_bass_1 volume 86 gate 60
( E2:8 E3 )x4 | ( C2:8 C3 )x4 | ( A1:8 A2 )x4 | ( B1:8 B2 )x4 |
( E2:8 E3 )x4 | ( C2:8 C3 )x4 | ( A1:8 A2 )x2 ( B1:8 B2 )x2 | E2:8 E3 E2 E3 E2:4 R |

track kit drums volume 83
( [kick hat crash]:8 [snare hat]:16 hat ( [kick hat]:8 [snare hat]:16 hat )x3 |
  ( ( [kick hat]:8 [snare hat]:16 hat )x4 | )x3 )x2
)";

}  // namespace pi::tunes
