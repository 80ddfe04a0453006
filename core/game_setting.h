#pragma once
// GameSettingClass: the shared accessor through which screens read the rank and
// level tables. It keeps no state, so any instance gives the same answers.
#include <string>
#include <string_view>

#include "platform/engine/instance.h"

namespace pi {

class GameSettingClass : public SingleInstance<GameSettingClass> {
public:
    GameSettingClass() = default;

    /// Rank name, Korean then English ("선원(Sailor)" for 1 and for any number outside 1..7).
    const std::string& GetPlayerLevelString(int _player_level) const;
    /// Rank 1..7 whose name equals `_levelname` byte for byte; 0 for any other text.
    int GetPlayerLevelNumber(std::string_view _levelname) const;
    /// As above; a null pointer gives 0.
    int GetPlayerLevelNumber(const char* _levelname) const;
    /// Needle power factor of a rank (1.0 .. 2.2; 1.0 outside 1..7).
    float GetPowerOfPoopNeddle(int _player_level) const;
    /// Scoring rate factor of a level (1.1 .. 3.0; 1.0 outside 1..8).
    float GetScoringRate(int _game_level) const;
    /// "* 똥침파워(Power of poop neddle) X " + the rank's power percent by the float rule + "%".
    std::string ShowPowerOfPoopNeddleValueAndText(int _level) const;
    /// "* 점수획득비율(Scoring rate) X " + the level's rate percent by the float rule + "%".
    std::string ShowScoringRateValueAndText(int _level) const;
};

}  // namespace pi
