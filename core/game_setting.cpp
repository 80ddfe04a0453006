/*
 * Forwards each question to the functions of rank_tables, adding only a null check and the wording
 * of the two menu lines.
 */
#include "core/game_setting.h"

#include "core/rank_tables.h"
#include "platform/text/number_format.h"

namespace pi {

const std::string& GameSettingClass::GetPlayerLevelString(int _player_level) const { return RankName(_player_level); }

int GameSettingClass::GetPlayerLevelNumber(std::string_view _levelname) const { return RankOfName(_levelname); }

int GameSettingClass::GetPlayerLevelNumber(const char* _levelname) const {
    // Building a string_view from a null pointer is undefined behaviour, so null is answered
    // before any conversion.
    return _levelname ? RankOfName(_levelname) : 0;
}

float GameSettingClass::GetPowerOfPoopNeddle(int _player_level) const { return NeedlePowerOfRank(_player_level); }

float GameSettingClass::GetScoringRate(int _game_level) const { return ScoringRateOfLevel(_game_level); }

std::string GameSettingClass::ShowPowerOfPoopNeddleValueAndText(int _level) const {
    // The percent comes from its own table, not from the factor times 100: rank 3 reads 140.0f
    // directly.
    return "* 똥침파워(Power of poop neddle) X " + FormatFloat(NeedlePowerPercentOfRank(_level)) + "%";
}

std::string GameSettingClass::ShowScoringRateValueAndText(int _level) const {
    return "* 점수획득비율(Scoring rate) X " + FormatFloat(ScoringRatePercentOfLevel(_level)) + "%";
}

}  // namespace pi
