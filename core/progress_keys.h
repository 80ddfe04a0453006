#pragma once
// Names of the saved progress record's keys. The spellings are the stored names
// and must never be corrected: "NEDDLE" and "UMBERLLA" are what every saved game holds.
#include <array>

namespace pi::keys {

inline constexpr const char* BEST_SCORE = "BEST_SCORE";                          // int
inline constexpr const char* COIN_COUNT = "COIN_COUNT";                          // int
inline constexpr const char* SCORE_POINT = "SCORE_POINT";                        // int
inline constexpr const char* POOPOO_GAMELEVEL = "POOPOO_GAMELEVEL";              // int, stage 1..10
inline constexpr const char* PLAYER_LEVEL = "PLAYER_LEVEL";                      // int, rank 1..7
inline constexpr const char* PLAYER_UPGRADE_PERCENT = "PLAYER_UPGRADE_PERCENT";  // float, percent
inline constexpr const char* POOP_NEDDLE_POWER = "POOP_NEDDLE_POWER";            // float
inline constexpr const char* SCORING_RATE = "SCORING_RATE";                      // float
inline constexpr const char* PARTS_COUNT = "PARTS_COUNT";                        // int, 0..9
inline constexpr const char* VACCINE_COUNT = "VACCINE_COUNT";                    // int
inline constexpr const char* NICK_NAME = "NICK_NAME";                            // string
inline constexpr const char* PLAY_SOUND = "PLAY_SOUND";                          // int, 1 plays
inline constexpr const char* FIRST_GAME_RUN = "FIRST_GAME_RUN";                  // int, presence only
inline constexpr const char* BIG_POOP_NEDDLE_COUNT = "BIG_POOP_NEDDLE_COUNT";    // int, item slot 0
inline constexpr const char* MUSIC_COUNT = "MUSIC_COUNT";                        // int, item slot 1
inline constexpr const char* UMBERLLA_COUNT = "UMBERLLA_COUNT";                  // int, item slot 2
inline constexpr const char* WIND_COUNT = "WIND_COUNT";                          // int, item slot 3
inline constexpr const char* TOILET_COUNT = "TOILET_COUNT";                      // int, item slot 4

/// Every key of the record, in the order of the record's table.
inline constexpr std::array<const char*, 18> ALL_KEYS = {
    BEST_SCORE,    COIN_COUNT,    SCORE_POINT, POOPOO_GAMELEVEL, PLAYER_LEVEL,          PLAYER_UPGRADE_PERCENT,
    POOP_NEDDLE_POWER, SCORING_RATE, PARTS_COUNT, VACCINE_COUNT, NICK_NAME,            PLAY_SOUND,
    FIRST_GAME_RUN, BIG_POOP_NEDDLE_COUNT, MUSIC_COUNT, UMBERLLA_COUNT, WIND_COUNT,    TOILET_COUNT,
};

/// The five item counts in in-game slot order (big hand needle, music, umbrella, wind, toilet).
inline constexpr std::array<const char*, 5> ITEM_COUNT_KEYS = {
    BIG_POOP_NEDDLE_COUNT, MUSIC_COUNT, UMBERLLA_COUNT, WIND_COUNT, TOILET_COUNT,
};

}  // namespace pi::keys
