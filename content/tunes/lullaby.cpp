// The music bonus: Brahms' Lullaby (Wiegenlied, Op. 49 No. 4; public domain) in F
// on a music box, with celesta arpeggios and a soft string bed. 3/4, 17 bars; the
// first bar holds the pick-up.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

extern const char kLullaby[] = R"(
tempo 88
meter 3/4

track box program music_box volume 110 pan 64 gate 95 reverb 70
| R:2 A5:8 A5 | C6:4. A5:8 A5:4 | C6:2 A5:8 C6 | F6:4 E6:4. D6:8 | D6:4 C6 F5:8 G5 |
| A5:4 F5 F5:8 G5 | A5:2 F5:8 A5 | D6:8 C6 Bb5:4 D6 | C6:2 F5:8 F5 |
| F6:2 D6:8 Bb5 | C6:2 A5:8 F5 | Bb5:4 C6 D6 | C6:2 F5:8 F5 |
| F6:2 D6:8 Bb5 | C6:2 A5:8 F5 | Bb5:4 A5 G5 | F5:2. |

track celesta program celesta volume 72 pan 40 gate 90 reverb 70
| F4:4 A4 C5 | F4:4 A4 C5 | F4:4 A4 C5 | C4:4 G4 Bb4 | F4:4 A4 C5 |
| F4:4 A4 C5 | F4:4 A4 C5 | Bb3:4 F4 D5 | F4:4 A4 C5 |
| Bb3:4 F4 D5 | F4:4 A4 C5 | C4:4 G4 Bb4 | F4:4 A4 C5 |
| Bb3:4 F4 D5 | F4:4 A4 C5 | C4:4 G4 E5 | [F4 A4 C5]:2. |

track strings program string_ensemble_1 volume 46 pan 80 gate 98 reverb 80
| [F3 C4]:2. | [F3 C4]:2. | [F3 C4]:2. | [C3 Bb3]:2. | [F3 A3]:2. |
| [F3 C4]:2. | [F3 C4]:2. | [Bb2 F3]:2. | [F3 A3]:2. |
| [Bb2 D3]:2. | [F3 C4]:2. | [C3 E3]:2. | [F3 A3]:2. |
| [Bb2 D3]:2. | [F3 C4]:2. | [C3 Bb3]:2. | [F3 A3]:2. |
)";

}  // namespace pi::tunes
