// Pattern 3, the marching rows: a march. Dotted trumpet tune in Bb, horns on the
// off-beats, tuba on the strong beats and a rattling parade snare; 8 bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

extern const char kPattern3[] = R"(
tempo 126

track trumpet program trumpet volume 92 pan 66 gate 80 reverb 40
| F5:4 D5:8. Bb4:16 F5:4 D5:8. Bb4:16 | C5:8. D5:16 Eb5:8. F5:16 G5:4 F5 | D5:4 F5:8. Bb5:16 D6:4 Bb5 | C6:8. Bb5:16 A5:8. G5:16 F5:2 |
| G5:4 Eb5:8. G5:16 Bb5:4 G5 | F5:4 D5:8. F5:16 Bb5:2 | A5:8. Bb5:16 C6:8. A5:16 F5:8. G5:16 A5:8. C6:16 | Bb5:4 F5 Bb4 R |

track horns program french_horn volume 70 pan 48 gate 50
| R:4 [D4 F4 Bb4] R [D4 F4 Bb4] | R:4 [C4 F4 A4] R [C4 F4 A4] | R:4 [D4 F4 Bb4] R [D4 F4 Bb4] | R:4 [C4 F4 A4] R [C4 F4 A4] |
| R:4 [Eb4 G4 Bb4] R [Eb4 G4 Bb4] | R:4 [D4 F4 Bb4] R [D4 F4 Bb4] | R:4 [C4 F4 A4] R [C4 Eb4 A4] | R:4 [D4 F4 Bb4] R:2 |

track tuba program tuba volume 88 gate 60
| Bb1:4 R F2 R | F1:4 R C2 R | Bb1:4 R F2 R | F1:4 R C2 R |
| Eb2:4 R Bb1 R | Bb1:4 R F2 R | F1:4 R C2 R | Bb1:4 F1 Bb1 R |

track snare drums volume 79
[kick snare crash]:8 snare:16 snare snare:8 snare [kick snare]:8 snare:16 snare snare:8 snare |
( [kick snare]:8 snare:16 snare snare:8 snare [kick snare]:8 snare:16 snare snare:8 snare | )x6
[kick snare]:4 snare:16 snare snare snare [kick crash snare]:4 R |
)";

}  // namespace pi::tunes
