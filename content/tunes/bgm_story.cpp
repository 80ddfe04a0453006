// The story screen: a wistful island tale in A minor. Pan flute over harp
// arpeggios and a soft string bed, no drums; 16 bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

// The harp's steady eighths carry the pulse, while the strings hold one chord for a whole bar, so
// both have to name the same harmony in the same bar. Over the E bars the G is sharpened in both,
// as in bar 7 with G#3 B3 D4, which pulls back to A minor. Three tracks of 16 bars at tempo 92
// last about 42 seconds. The closing two bars stay on A minor.
extern const char kBgmStory[] = R"(
tempo 92

track flute program pan_flute volume 84 pan 66 gate 95 reverb 70
| A4:4 C5 E5:2 | F5:4. E5:8 C5:2 | E5:4 G5 C6:4. B5:8 | D5:2. R:4 |
| A4:4 C5 E5 A5 | A5:4. G5:8 F5:4 E5 | D5:4 E5 G#5:4. B5:8 | E5:2. R:4 |
| C6:4. A5:8 F5:4 A5 | B5:4. G5:8 D5:4 G5 | G5:4 E5 B4 E5 | C5:2 A4:2 |
| D5:4 F5 A5:4. G5:8 | G#5:4 B5 D6:4. C6:8 | C6:4 B5 A5 E5 | A5:2. R:4 |

track harp program orchestral_harp volume 68 pan 42 gate 98 reverb 60
| A2:8 E3 A3 C4 E4 C4 A3 E3 | F2:8 C3 F3 A3 C4 A3 F3 C3 | C3:8 G3 C4 E4 G4 E4 C4 G3 | G2:8 D3 G3 B3 D4 B3 G3 D3 |
| A2:8 E3 A3 C4 E4 C4 A3 E3 | F2:8 C3 F3 A3 C4 A3 F3 C3 | E2:8 B2 E3 G#3 D4 G#3 E3 B2 | E2:8 B2 E3 G#3 D4 G#3 E3 B2 |
| F2:8 C3 F3 A3 C4 A3 F3 C3 | G2:8 D3 G3 B3 D4 B3 G3 D3 | E2:8 B2 E3 G3 B3 G3 E3 B2 | A2:8 E3 A3 C4 E4 C4 A3 E3 |
| D3:8 A3 D4 F4 A4 F4 D4 A3 | E2:8 B2 E3 G#3 D4 G#3 E3 B2 | A2:8 E3 A3 C4 E4 C4 A3 E3 | A2:8 E3 A3 C4 E4 C4 A3 E3 |

track strings program string_ensemble_1 volume 42 pan 84 gate 98 reverb 80
| [A3 C4 E4]:1 | [A3 C4 F4]:1 | [G3 C4 E4]:1 | [G3 B3 D4]:1 |
| [A3 C4 E4]:1 | [A3 C4 F4]:1 | [G#3 B3 D4]:1 | [G#3 B3 E4]:1 |
| [A3 C4 F4]:1 | [G3 B3 D4]:1 | [G3 B3 E4]:1 | [A3 C4 E4]:1 |
| [A3 D4 F4]:1 | [G#3 B3 D4]:1 | [A3 C4 E4]:1 | [A3 C4 E4]:1 |
)";

}  // namespace pi::tunes
