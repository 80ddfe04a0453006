#pragma once
// Names of the saved progress record's keys. The spellings are the stored names
// and must never be corrected: "NEDDLE" and "UMBERLLA" are what every saved game holds.
#include <array>
#include <vector>

#include "platform/storage/key_value_store.h"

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
    // clang-format off
    BEST_SCORE,    COIN_COUNT,    SCORE_POINT, POOPOO_GAMELEVEL, PLAYER_LEVEL,          PLAYER_UPGRADE_PERCENT,
    POOP_NEDDLE_POWER, SCORING_RATE, PARTS_COUNT, VACCINE_COUNT, NICK_NAME,            PLAY_SOUND,
    FIRST_GAME_RUN, BIG_POOP_NEDDLE_COUNT, MUSIC_COUNT, UMBERLLA_COUNT, WIND_COUNT,    TOILET_COUNT,
    // clang-format on
};

// The player's settings: keys of the game's own beside the record's eighteen.
inline constexpr const char* MUSIC_VOLUME = "MUSIC_VOLUME";        // float, 0..1
inline constexpr const char* EFFECTS_VOLUME = "EFFECTS_VOLUME";    // float, 0..1
inline constexpr const char* VIBRATION = "VIBRATION";              // int, 1 on (absent: on)
inline constexpr const char* LEFT_HANDED = "LEFT_HANDED";          // int, 1 on (absent: off)
inline constexpr const char* REDUCE_FLASHING = "REDUCE_FLASHING";  // int, 1 on (absent: off)

/// The five item counts in in-game slot order (big hand needle, music, umbrella, wind, toilet).
inline constexpr std::array<const char*, 5> ITEM_COUNT_KEYS = {
    BIG_POOP_NEDDLE_COUNT, MUSIC_COUNT, UMBERLLA_COUNT, WIND_COUNT, TOILET_COUNT,
};

/// A key of the game's own beside the record's eighteen: present once the first game's hints were shown.
inline constexpr const char* FIRST_GAME_HINTS = "FIRST_GAME_HINTS";  // int, presence only

/// A key of the game's own: the items (bits by in-game slot) whose buttons have already said what they are.
inline constexpr const char* ITEMS_INTRODUCED = "ITEMS_INTRODUCED";  // int, bit i for in-game slot i

/// One key of the record: its stored type and what it means, for the prefs command.
struct KeyInfo {
    const char* name;
    StoreType type;
    const char* meaning;
};

/// Every key of the record with its type, in the order of ALL_KEYS.
inline constexpr std::array<KeyInfo, 18> KEY_TABLE = {{
    {BEST_SCORE, StoreType::Int, "highest total score of one game"},
    {COIN_COUNT, StoreType::Int, "coins owned"},
    {SCORE_POINT, StoreType::Int, "starting score of a game (nothing writes it)"},
    {POOPOO_GAMELEVEL, StoreType::Int, "stage reached, 1 to 9; 10 once stage 9 is won (the ending)"},
    {PLAYER_LEVEL, StoreType::Int, "the player's rank, 1 to 7"},
    {PLAYER_UPGRADE_PERCENT, StoreType::Float, "progress toward the next rank, in percent"},
    {POOP_NEDDLE_POWER, StoreType::Float, "needle power of the saved rank (read by nothing)"},
    {SCORING_RATE, StoreType::Float, "scoring rate of the saved rank (read by nothing)"},
    {PARTS_COUNT, StoreType::Int, "ship parts collected, 0 to 9"},
    {VACCINE_COUNT, StoreType::Int, "vaccines held; entering a game spends one"},
    {NICK_NAME, StoreType::String, "the nickname the main menu shows"},
    {PLAY_SOUND, StoreType::Int, "1 plays the main menu's music, any other value silences it"},
    {FIRST_GAME_RUN, StoreType::Int, "first-run marker (its presence alone counts)"},
    {BIG_POOP_NEDDLE_COUNT, StoreType::Int, "big hand needles held"},
    {MUSIC_COUNT, StoreType::Int, "music (lullaby) items held"},
    {UMBERLLA_COUNT, StoreType::Int, "umbrellas held"},
    {WIND_COUNT, StoreType::Int, "wind (hurricane) items held"},
    {TOILET_COUNT, StoreType::Int, "toilet items held"},
}};

/// A key of the game's own: the setting "Online scores", each finished game sent to the world table.
inline constexpr const char* ONLINE_SCORES = "ONLINE_SCORES";  // int, 1 on (absent: off)

/// The keys of the game's own, beside the record's eighteen, for the prefs command.
inline constexpr std::array<KeyInfo, 8> OWN_KEY_TABLE = {{
    {MUSIC_VOLUME, StoreType::Float, "music loudness, 0 to 1"},
    {EFFECTS_VOLUME, StoreType::Float, "effects loudness, 0 to 1"},
    {VIBRATION, StoreType::Int, "1 vibrates on a hit, 0 never (absent: on)"},
    {LEFT_HANDED, StoreType::Int, "1 puts the shoot button on the left and the joystick on the right (absent: off)"},
    {REDUCE_FLASHING, StoreType::Int, "1 shows no flashes or blinking, the music show without sparkle (absent: off)"},
    {FIRST_GAME_HINTS, StoreType::Int, "the first game's hints were shown (its presence alone counts)"},
    {ITEMS_INTRODUCED, StoreType::Int,
     "items whose button has said what it does, bit 0 the big hand needle to bit 4 the toilet"},
    {ONLINE_SCORES, StoreType::Int, "1 sends each finished game's replay to the world score table (absent: off)"},
}};

// The device's keys of the cloud copy: kept in the record, never carried by a copy (ONLINE_*).
inline constexpr const char* ONLINE_BACKUP = "ONLINE_BACKUP";                  // int, 1 on (absent: off)
inline constexpr const char* ONLINE_RECOVERY_CODE = "ONLINE_RECOVERY_CODE";    // string, this device's copy
inline constexpr const char* ONLINE_BACKUP_VERSION = "ONLINE_BACKUP_VERSION";  // int, last client_version sent

inline constexpr std::array<KeyInfo, 3> CLOUD_COPY_KEY_TABLE = {{
    {ONLINE_BACKUP, StoreType::Int, "1 keeps a copy of the progress on the online server after every save"},
    {ONLINE_RECOVERY_CODE, StoreType::String, "the recovery code of this device's online copy (never sent elsewhere)"},
    {ONLINE_BACKUP_VERSION, StoreType::Int, "the number of the last copy this device sent to the server"},
}};

/// Every key the game reads: the record's, then the game's own.
inline const std::vector<KeyInfo>& KnownKeys() {
    static const std::vector<KeyInfo> all = [] {
        std::vector<KeyInfo> v(KEY_TABLE.begin(), KEY_TABLE.end());
        v.insert(v.end(), OWN_KEY_TABLE.begin(), OWN_KEY_TABLE.end());
        v.insert(v.end(), CLOUD_COPY_KEY_TABLE.begin(), CLOUD_COPY_KEY_TABLE.end());
        return v;
    }();
    return all;
}

}  // namespace pi::keys
