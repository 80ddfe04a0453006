/*
 * Pairs each composed tune's text with the name it is listed under and hands the pairs out as one
 * read-only table.
 */
#include "content/tunes/tunes.h"

#include <array>

#include "content/tunes/tune_texts.h"

namespace pi {

std::span<const TuneSource> ComposedTunes() {
    // Static because the returned span only points into this array; adding a tune also means
    // raising the 11.
    static const std::array<TuneSource, 11> kTunes = {{
        {"bgm_game_0", tunes::kBgmGame0},
        {"bgm_game_1", tunes::kBgmGame1},
        {"tune_pattern_2", tunes::kPattern2},
        {"tune_pattern_3", tunes::kPattern3},
        {"tune_pattern_4", tunes::kPattern4},
        {"tune_pattern_5", tunes::kPattern5},
        {"tune_pattern_6", tunes::kPattern6},
        {"tune_pattern_7", tunes::kPattern7},
        {"tune_lullaby", tunes::kLullaby},
        {"bgm_menu", tunes::kBgmMenu},
        {"bgm_story", tunes::kBgmStory},
    }};
    return kTunes;
}

}  // namespace pi
