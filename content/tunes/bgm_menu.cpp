// The main menu: a laid-back island bossa in C. Marimba tune over nylon guitar,
// a root-and-fifth bass and a soft shaker with side-stick; 16 bars.
#include "content/tunes/tune_texts.h"

namespace pi::tunes {

// Four tracks of 16 bars, about 36 seconds at tempo 108. The guitar bar R:8, 4, 8, R, 4, 8 adds up
// to eight eighths because the second rest keeps the eighth length before it; a new length placed
// there would shift the rest of the bar. Bar 14 changes chord halfway: the guitar goes to E4 G C#5
// just as the bass reaches A2 and the marimba C#6, so an edit to one of them needs the others. The
// last two eighths, G5 F5, step down to the E5 that opens the tune.
extern const char kBgmMenu[] = R"(
tempo 108

track marimba program marimba volume 114 pan 70 gate 90 reverb 50
| E5:4 G5:8 B5 A5:4 G5 | E5:4. C5:8 A4:2 | F5:4 A5:8 C6 B5:4 A5 | G5:2. R:4 |
| E5:8 G5 B5 D6 C6:4 B5 | A5:4. G5:8 E5:2 | F5:8 E5 D5 F5 B5:4 A5:8 G5 | C6:2. R:4 |
| A5:4 C6:8 E6 D6:4 C6 | B5:4. G5:8 E5:2 | F5:8 A5 C6 A5 D6:4 C6 | B5:2 G5:4 F5 |
| E5:8 F5 A5 C6 E6:4 C6 | B5:4 G5 C#6 A5 | D6:4. C6:8 B5:4 G5 | C6:2 R:4 G5:8 F5 |

track guitar program acoustic_guitar_nylon volume 88 pan 46 gate 70
| R:8 [E4 G B4]:4 [E4 G B4]:8 R [E4 G B4]:4 [E4 G B4]:8 | R:8 [E4 G C5]:4 [E4 G C5]:8 R [E4 G C5]:4 [E4 G C5]:8 |
| R:8 [F4 A C5]:4 [F4 A C5]:8 R [F4 A C5]:4 [F4 A C5]:8 | R:8 [F4 B D5]:4 [F4 B D5]:8 R [F4 B D5]:4 [F4 B D5]:8 |
| R:8 [E4 G B4]:4 [E4 G B4]:8 R [E4 G B4]:4 [E4 G B4]:8 | R:8 [E4 G C5]:4 [E4 G C5]:8 R [E4 G C5]:4 [E4 G C5]:8 |
| R:8 [F4 A C5]:4 [F4 A C5]:8 R [F4 B D5]:4 [F4 B D5]:8 | R:8 [E4 G C5]:4 [E4 G C5]:8 R [E4 G C5]:4 [E4 G C5]:8 |
| R:8 [E4 A C5]:4 [E4 A C5]:8 R [E4 A C5]:4 [E4 A C5]:8 | R:8 [D4 G B4]:4 [D4 G B4]:8 R [D4 G B4]:4 [D4 G B4]:8 |
| R:8 [F4 A C5]:4 [F4 A C5]:8 R [F4 A C5]:4 [F4 A C5]:8 | R:8 [F4 B D5]:4 [F4 B D5]:8 R [F4 B D5]:4 [F4 B D5]:8 |
| R:8 [E4 A C5]:4 [E4 A C5]:8 R [E4 A C5]:4 [E4 A C5]:8 | R:8 [D4 G B4]:4 [D4 G B4]:8 R [E4 G C#5]:4 [E4 G C#5]:8 |
| R:8 [F4 A C5]:4 [F4 A C5]:8 R [F4 B D5]:4 [F4 B D5]:8 | R:8 [E4 G C5]:4 [E4 G C5]:8 R [E4 G C5]:4 [E4 G C5]:8 |

track bass program acoustic_bass volume 106 gate 85
| C3:2 G2 | A2:2 E2 | D3:2 A2 | G2:2 B2 | C3:2 G2 | A2:2 E2 | D3:2 G2 | C3:2 G2 |
| F2:2 C3 | E2:2 B2 | D3:2 A2 | G2:2 B2 | F2:2 C3 | E2:2 A2 | D3:2 G2 | C3:2 G2 |

track shaker drums volume 68 pan 84
( v70 [kick maracas]:8 v40 maracas v60 [stick maracas] v40 maracas v60 [kick maracas] v40 maracas v60 [stick maracas] v46 [maracas bongo_hi] | )x16
)";

}  // namespace pi::tunes
