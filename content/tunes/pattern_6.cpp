// Pattern 6, the zigzag poop: swingy and wobbly. A zigzagging clarinet tune in F
// with a wobble of vibrato, swung eighths, walking bass and vibraphone comping.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

extern const char kPattern6[] = R"(
tempo 132

track clarinet program clarinet volume 87 pan 68 gate 92 mod 70 reverb 45
| C5:4t A4:8t D5:4t Bb4:8t E5:4t C5:8t F5:4 | D5:4t Bb4:8t Eb5:4t C5:8t F5:4t D5:8t Ab5:4 |
| A5:4t F5:8t G5:4t E5:8t F5:4t D5:8t C5:4 | F#5:4t D5:8t A5:4t F#5:8t C6:2 |
| Bb5:4t G5:8t A5:4t F5:8t G5:4t D5:8t F5:4 | E5:4t C5:8t G5:4t E5:8t Bb5:4t G5:8t E5:4 |
| F5:4t A5:8t C6:4t A5:8t F#5:4t A5:8t D6:4 | Bb5:4t A5:8t G5:4t F5:8t E5:4t D5:8t C5:4 |

track vibes program vibraphone volume 66 pan 42 gate 40
| R:4 [A4 C5 D5 F5] R [A4 C5 D5 F5] | R:4 [Ab4 Bb4 D5 F5] R [Ab4 Bb4 D5 F5] |
| R:4 [A4 C5 D5 F5] R [A4 C5 D5 F5] | R:4 [F#4 A4 C5 D5] R [F#4 A4 C5 D5] |
| R:4 [F4 Bb4 D5] R [F4 Bb4 D5] | R:4 [E4 G4 Bb4 C5] R [E4 G4 Bb4 C5] |
| R:4 [A4 C5 D5 F5] R [F#4 A4 C5 D5] | R:4 [F4 Bb4 D5] R [E4 G4 Bb4 C5] |

track bass program acoustic_bass volume 87 gate 85
| F2:4 A2 C3 D3 | Bb2:4 D3 F3 D3 | F2:4 A2 C3 A2 | D3:4 F#2 A2 C3 |
| G2:4 Bb2 D3 Bb2 | C3:4 E3 G2 Bb2 | F2:4 A2 D3 F#2 | G2:4 Bb2 C3 E2 |

track kit drums volume 70
( [ride kick]:4 [ride pedal_hat]:4t ride:8t [ride kick]:4 [ride pedal_hat]:4t ride:8t | )x7
[ride kick]:4 [ride pedal_hat]:4t snare:8t [snare kick]:4t snare:8t [crash kick]:4 |
)";

}  // namespace pi::tunes
