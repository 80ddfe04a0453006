// Pattern 4, the giant poop: heavy. A lumbering D minor theme for trombones and
// tuba in octaves, brass stabs, timpani and floor toms; 4 slow bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

extern const char kPattern4[] = R"(
tempo 80

track trombone program trombone volume 106 pan 60 gate 92 reverb 50
| D3:4. E3:8 F3:4 D3 | Bb2:4. C3:8 D3:4 Bb2 | G2:4 Bb2 A2 C#3 | D3:2. R:4 |

track tuba program tuba volume 112 gate 92
| D2:4. E2:8 F2:4 D2 | Bb1:4. C2:8 D2:4 Bb1 | G1:4 Bb1 A1 C#2 | D2:2. R:4 |

track brass program brass_section volume 86 pan 76 gate 70
| [D4 F4 A4]:8 R R:4 [D4 F4 A4]:8 R R:4 | [D4 F4 Bb4]:8 R R:4 [D4 F4 Bb4]:8 R R:4 |
| [D4 G4 Bb4]:8 R R:4 [C#4 E4 A4]:8 R R:4 | [D4 F4 A4]:2. R:4 |

track timpani program timpani volume 96 pan 40 gate 80
| D2:4 R A1 R | Bb1:4 R F2 R | G1:4 R A1 R | D2:16 D2 D2 D2 D2:2 R:4 |

track kit drums volume 96
| [kick tom_floor crash]:4 R:8 tom_floor [kick tom_floor]:4 R | [kick tom_floor]:4 R:8 tom_floor [kick tom_floor]:4 R |
| [kick tom_floor]:4 R:8 tom_floor [kick tom_floor]:4 tom_low:8 tom_floor | [kick crash tom_floor]:2. R:4 |
)";

}  // namespace pi::tunes
