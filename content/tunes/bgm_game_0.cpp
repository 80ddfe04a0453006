// "Coconut Hop": the first game track. A calypso in C for steel drums over a
// marimba strum, a bouncing bass and a shaker-and-conga groove; A A' B A, 32 bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

// A length holds until the next one: E5:8 G5 R G5 A5 G5 E5:4 is six eighths and a quarter, a full
// 4/4 bar. The five tracks must add up to the same 32 bars or the parts drift apart: strum and
// bass play 8 x 2 + 8 + 8, the kit (1 + 6 + 1) x 4, the hand drums 1 x 32. In the G7 bars the
// strum leaves out the root, which the bass supplies as G2. The closing G4 B4 and the bass's A2 B2
// climb back towards bar 1.
extern const char kBgmGame0[] = R"(
tempo 144

track steel program steel_drums volume 87 pan 72 gate 85 reverb 40
# A
| E5:8 G5 R G5 A5 G5 E5:4 | F5:8 A5 R A5 C6 A5 F5:4 | D5:8 G5 B5 D6 C6 B5 A5 B5 | C6:4. G5:8 E5:4 R:4 |
| E5:8 G5 R G5 A5 G5 E5 C5 | F5:8 A5 R C6 D6 C6 A5:4 | G5:8 F5 E5 D5 B4 D5 F5 G5 | C5:2 R:4 G4:8 B4 |
# A'
| G5:8 C6 R C6 D6 C6 G5:4 | A5:8 C6 R C6 F6 E6 C6:4 | B5:8 D6 G6 F6 E6 D6 C6 B5 | C6:4. E6:8 G6:4 R:4 |
| G5:8 C6 R C6 D6 C6 A5 G5 | F5:8 A5 C6 F6 E6 D6 C6:4 | D6:8 C6 B5 A5 G5 A5 B5 D6 | C6:2 R:2 |
# B
| A5:4 C6:8 A5 E5:4 A5 | F5:8 A5 C6 F6 E6:4 C6 | G5:4. E5:8 G5 C6 E6:4 | D6:2 B5:4 G5 |
| A5:8 B5 C6 A5 E6:4 C6 | F6:8 E6 D6 C6 A5:4 F5 | F#5:8 A5 D6 C6 A5 F#5 D5:4 | G5:8 A5 B5 D6 F6:4 G5 |
# A
| E5:8 G5 R G5 A5 G5 E5:4 | F5:8 A5 R A5 C6 A5 F5:4 | D5:8 G5 B5 D6 C6 B5 A5 B5 | C6:4. G5:8 E5:4 R:4 |
| E5:8 G5 R G5 A5 G5 E5 C5 | F5:8 A5 R C6 D6 C6 A5:4 | G5:8 F5 E5 D5 B4 D5 F5 G5 | C5:2 R:4 G4:8 B4 |

track strum program marimba volume 66 pan 48 gate 60
# A and A' share the chords: C F G C | C F G7 C
( [E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |
  [F4 A C5]:8 R [F4 A C5] [F4 A C5] R [F4 A C5] [F4 A C5]:4 |
  [D4 G B4]:8 R [D4 G B4] [D4 G B4] R [D4 G B4] [D4 G B4]:4 |
  [E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |
  [E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |
  [F4 A C5]:8 R [F4 A C5] [F4 A C5] R [F4 A C5] [F4 A C5]:4 |
  [D4 F B4]:8 R [D4 F B4] [D4 F B4] R [D4 F B4] [D4 F B4]:4 |
  [E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 | )x2
# B: Am F C G | Am F D7 G7
[E4 A C5]:8 R [E4 A C5] [E4 A C5] R [E4 A C5] [E4 A C5]:4 |
[F4 A C5]:8 R [F4 A C5] [F4 A C5] R [F4 A C5] [F4 A C5]:4 |
[E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |
[D4 G B4]:8 R [D4 G B4] [D4 G B4] R [D4 G B4] [D4 G B4]:4 |
[E4 A C5]:8 R [E4 A C5] [E4 A C5] R [E4 A C5] [E4 A C5]:4 |
[F4 A C5]:8 R [F4 A C5] [F4 A C5] R [F4 A C5] [F4 A C5]:4 |
[D4 F# C5]:8 R [D4 F# C5] [D4 F# C5] R [D4 F# C5] [D4 F# C5]:4 |
[D4 F B4]:8 R [D4 F B4] [D4 F B4] R [D4 F B4] [D4 F B4]:4 |
# A
[E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |
[F4 A C5]:8 R [F4 A C5] [F4 A C5] R [F4 A C5] [F4 A C5]:4 |
[D4 G B4]:8 R [D4 G B4] [D4 G B4] R [D4 G B4] [D4 G B4]:4 |
[E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |
[E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |
[F4 A C5]:8 R [F4 A C5] [F4 A C5] R [F4 A C5] [F4 A C5]:4 |
[D4 F B4]:8 R [D4 F B4] [D4 F B4] R [D4 F B4] [D4 F B4]:4 |
[E4 G C5]:8 R [E4 G C5] [E4 G C5] R [E4 G C5] [E4 G C5]:4 |

track bass program electric_bass_finger volume 84 pan 64 gate 80
( C3:4. C3:8 G2:4 G2:8 C3:8 | F2:4. F2:8 C3:4 C3:8 F2:8 | G2:4. G2:8 D3:4 D3:8 G2:8 | C3:4. C3:8 G2:4 G2:8 C3:8 |
  C3:4. C3:8 G2:4 G2:8 C3:8 | F2:4. F2:8 C3:4 C3:8 F2:8 | G2:4. G2:8 B2:4 D3:8 F3:8 | C3:4. C3:8 G2:4 A2:8 B2:8 | )x2
A2:4. A2:8 E3:4 E3:8 A2:8 | F2:4. F2:8 C3:4 C3:8 F2:8 | C3:4. C3:8 G2:4 G2:8 C3:8 | G2:4. G2:8 D3:4 D3:8 G2:8 |
A2:4. A2:8 E3:4 E3:8 A2:8 | F2:4. F2:8 C3:4 C3:8 F2:8 | D3:4. D3:8 A2:4 F#2:8 A2:8 | G2:4. G2:8 B2:4 D3:8 F3:8 |
C3:4. C3:8 G2:4 G2:8 C3:8 | F2:4. F2:8 C3:4 C3:8 F2:8 | G2:4. G2:8 D3:4 D3:8 G2:8 | C3:4. C3:8 G2:4 G2:8 C3:8 |
C3:4. C3:8 G2:4 G2:8 C3:8 | F2:4. F2:8 C3:4 C3:8 F2:8 | G2:4. G2:8 B2:4 D3:8 F3:8 | C3:4. C3:8 G2:4 A2:8 B2:8 |

track kit drums volume 77
( [kick crash]:8 hat [snare hat] [kick hat] [kick hat] hat [snare hat] hat |
  ( [kick hat]:8 hat [snare hat] [kick hat] [kick hat] hat [snare hat] hat | )x6
  [kick hat]:8 hat [snare hat] kick snare:16 snare tom_mid tom_mid tom_low:8 tom_floor | )x4

track hand drums volume 59 pan 90
( v62 maracas:8 v44 maracas v62 [maracas conga_mute] v44 [maracas conga_hi] v62 maracas v44 [maracas conga_lo] v62 [maracas conga_hi] v44 maracas | )x32
)";

}  // namespace pi::tunes
