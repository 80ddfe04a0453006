// "Banana Breeze": the second game track. A sunny ska in G: flute tune, choppy
// off-beat guitar, a slap bass and open hi-hats on the off-beats; A A' B A, 32 bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

// Without extern, a const at namespace scope would be visible in its own file alone. The tracks
// total 32 bars each; at 160 quarters a minute that is 128 beats, or 48 seconds. The skank rests
// on each beat and plays the eighth after it. The seventh bar of an A part holds two chords, C
// then D, so flute, skank and bass must change together at its middle. The clave bar, 8. 8. 8 R:8
// 8 4, strikes on sixteenths 0, 3, 6, 10 and 12 of 16. The kit closes each eight bars with a fill.
extern const char kBgmGame1[] = R"(
tempo 160

track flute program flute volume 100 pan 70 gate 88 reverb 50
# A: G Em C D | G Em C-D G
| B5:4 D6:8 B5 G5:4 D5 | E5:8 G5 B5 E6 D6:4 B5 | C6:4. B5:8 A5:4 G5 | F#5:8 G5 A5 B5 A5:2 |
| B5:4 D6:8 B5 G6:4 F#6:8 E6 | D6:8 B5 G5 B5 E6:4 D6:8 B5 | C6:8 E6 D6 C6 B5 C6 A5:4 | G5:2. R:4 |
# A'
| R:8 B5 D6 B5 G6:4 D6 | R:8 B5 E6 B5 G6:4 E6 | R:8 C6 E6 C6 A6:4 G6:8 E6 | F#6:4 E6:8 D6 A5:2 |
| B5:8 C6 D6 B5 G6:4 B5 | E6:8 F#6 G6 E6 B5:4 G5 | A5:8 C6 E6 C6 D6 F#6 A6:4 | G6:2 R:2 |
# B: C D Bm Em | C D A7 D7
| E6:4. D6:8 C6:4 G5 | F#6:4. E6:8 D6:4 A5 | B5:8 D6 F#6 D6 B5:4 D6 | E6:2 G6:4 E6 |
| E6:4. D6:8 C6:4 E6 | D6:8 C6 B5 A5 F#5:4 A5 | C#6:8 E6 A6 G6 E6:4 C#6 | D6:4 F#6:8 A6 C7:4 R |
# A
| B5:4 D6:8 B5 G5:4 D5 | E5:8 G5 B5 E6 D6:4 B5 | C6:4. B5:8 A5:4 G5 | F#5:8 G5 A5 B5 A5:2 |
| B5:4 D6:8 B5 G6:4 F#6:8 E6 | D6:8 B5 G5 B5 E6:4 D6:8 B5 | C6:8 E6 D6 C6 B5 C6 A5:4 | G5:2. R:4 |

track skank program acoustic_guitar_steel volume 76 pan 44 gate 40
( R:8 [D4 G B4] R [D4 G B4] R [D4 G B4] R [D4 G B4] |
  R:8 [E4 G B4] R [E4 G B4] R [E4 G B4] R [E4 G B4] |
  R:8 [E4 G C5] R [E4 G C5] R [E4 G C5] R [E4 G C5] |
  R:8 [D4 F# A4] R [D4 F# A4] R [D4 F# A4] R [D4 F# A4] |
  R:8 [D4 G B4] R [D4 G B4] R [D4 G B4] R [D4 G B4] |
  R:8 [E4 G B4] R [E4 G B4] R [E4 G B4] R [E4 G B4] |
  R:8 [E4 G C5] R [E4 G C5] R [D4 F# A4] R [D4 F# A4] |
  R:8 [D4 G B4] R [D4 G B4] R [D4 G B4] R [D4 G B4] | )x2
R:8 [E4 G C5] R [E4 G C5] R [E4 G C5] R [E4 G C5] |
R:8 [D4 F# A4] R [D4 F# A4] R [D4 F# A4] R [D4 F# A4] |
R:8 [D4 F# B4] R [D4 F# B4] R [D4 F# B4] R [D4 F# B4] |
R:8 [E4 G B4] R [E4 G B4] R [E4 G B4] R [E4 G B4] |
R:8 [E4 G C5] R [E4 G C5] R [E4 G C5] R [E4 G C5] |
R:8 [D4 F# A4] R [D4 F# A4] R [D4 F# A4] R [D4 F# A4] |
R:8 [E4 G C#5] R [E4 G C#5] R [E4 G C#5] R [E4 G C#5] |
R:8 [D4 F# C5] R [D4 F# C5] R [D4 F# C5] R [D4 F# C5] |
R:8 [D4 G B4] R [D4 G B4] R [D4 G B4] R [D4 G B4] |
R:8 [E4 G B4] R [E4 G B4] R [E4 G B4] R [E4 G B4] |
R:8 [E4 G C5] R [E4 G C5] R [E4 G C5] R [E4 G C5] |
R:8 [D4 F# A4] R [D4 F# A4] R [D4 F# A4] R [D4 F# A4] |
R:8 [D4 G B4] R [D4 G B4] R [D4 G B4] R [D4 G B4] |
R:8 [E4 G B4] R [E4 G B4] R [E4 G B4] R [E4 G B4] |
R:8 [E4 G C5] R [E4 G C5] R [D4 F# A4] R [D4 F# A4] |
R:8 [D4 G B4] R [D4 G B4] R [D4 G B4] R [D4 G B4] |

track bass program slap_bass_1 volume 96 gate 75
( G2:4 G2:8 D3:8 G3:4 D3:4 | E2:4 E2:8 B2:8 E3:4 B2:4 | C3:4 C3:8 G2:8 C3:4 G2:4 | D3:4 D3:8 A2:8 D3:4 A2:4 |
  G2:4 G2:8 D3:8 G3:4 D3:4 | E2:4 E2:8 B2:8 E3:4 B2:4 | C3:4 G2:4 D3:4 A2:4 | G2:4 G2:8 D3:8 G2:2 | )x2
C3:4 C3:8 G2:8 C3:4 G2:4 | D3:4 D3:8 A2:8 D3:4 A2:4 | B2:4 B2:8 F#2:8 B2:4 F#2:4 | E2:4 E2:8 B2:8 E3:4 B2:4 |
C3:4 C3:8 G2:8 C3:4 G2:4 | D3:4 D3:8 A2:8 D3:4 A2:4 | A2:4 A2:8 E3:8 G3:4 E3:4 | D3:4 D3:8 A2:8 C3:4 F#2:4 |
G2:4 G2:8 D3:8 G3:4 D3:4 | E2:4 E2:8 B2:8 E3:4 B2:4 | C3:4 C3:8 G2:8 C3:4 G2:4 | D3:4 D3:8 A2:8 D3:4 A2:4 |
G2:4 G2:8 D3:8 G3:4 D3:4 | E2:4 E2:8 B2:8 E3:4 B2:4 | C3:4 G2:4 D3:4 A2:4 | G2:4 G2:8 D3:8 G2:2 |

track kit drums volume 90
( [kick crash]:8 ohat [snare hat] ohat [kick hat] ohat [snare hat] ohat |
  ( [kick hat]:8 ohat [snare hat] ohat [kick hat] ohat [snare hat] ohat | )x6
  [kick hat]:8 ohat [snare hat] ohat snare:16 snare snare snare [snare tom_hi]:8 tom_low | )x4

track clave drums volume 58 pan 30
( claves:8. claves:8. claves:8 R:8 claves:8 claves:4 | )x32
)";

}  // namespace pi::tunes
