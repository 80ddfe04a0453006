// Pattern 2, the spread volley: bouncy. Leaping staccato xylophone in F over an
// oom-pah pizzicato bass and a woodblock tick; 8 bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

extern const char kPattern2[] = R"(
tempo 140

track xylo program xylophone volume 108 pan 70 gate 55 reverb 30
| F5:8 C5 A5 C5 F6 C5 A5 C5 | E5:8 C5 G5 C5 C6 G5 E5 G5 | F5:8 A5 C6 A5 F5:4 R | G5:8 E5 C5 E5 G5:4 R |
| D6:8 Bb5 F5 Bb5 D6 F6 D6 Bb5 | C6:8 A5 F5 A5 C6 F6 C6 A5 | G5:8 A5 Bb5 C6 D6 E6 G6:4 | F6:4 C6 F5 R |

track pizz program pizzicato_strings volume 84 pan 44 gate 50
| R:4 [A4 C5 F5] R [A4 C5 F5] | R:4 [G4 C5 E5] R [G4 C5 E5] | R:4 [A4 C5 F5] R [A4 C5 F5] | R:4 [G4 C5 E5] R [G4 C5 E5] |
| R:4 [Bb4 D5 F5] R [Bb4 D5 F5] | R:4 [A4 C5 F5] R [A4 C5 F5] | R:4 [G4 Bb4 E5] R [G4 Bb4 E5] | R:4 [A4 C5 F5] R:2 |

track bass program acoustic_bass volume 100 gate 40
| F2:4 F3 C3 F3 | C2:4 C3 G2 C3 | F2:4 F3 C3 F3 | C2:4 C3 G2 C3 |
| Bb1:4 Bb2 F2 Bb2 | F2:4 F3 C3 F3 | C2:4 C3 G2 C3 | F2:4 C2 F2 R |

track kit drums volume 88
( kick:8 block_hi [snare block_lo] block_hi kick kick [snare block_lo] block_hi | )x7
kick:8 block_hi [snare block_lo] block_hi [kick crash]:4 R |
)";

}  // namespace pi::tunes
