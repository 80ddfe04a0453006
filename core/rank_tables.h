#pragma once
// The constant rank and level tables behind GameSettingClass. All values are
// 32-bit floats; a number outside a table's range reads its "any other" column.
#include <string>
#include <string_view>

namespace pi {

/// Name of rank 1..7; rank 1's name ("선원(Sailor)") for any other number.
const std::string& RankName(int rank);
/// Rank 1..7 with exactly this name, 0 for any other text.
int RankOfName(std::string_view name);
/// Needle power factor: 1.0, 1.2 ... 2.2 for ranks 1..7, 1.0 otherwise.
float NeedlePowerOfRank(int rank);
/// Scoring rate factor: 1.1, 1.2, 1.4, 1.6, 2.0, 2.2, 2.5, 3.0 for levels 1..8, 1.0 otherwise.
float ScoringRateOfLevel(int level);
/// Power percent shown on the menu: 120.000008 (float 0x42F00001), 140 ... 220 for ranks 2..7, 100 otherwise.
float NeedlePowerPercentOfRank(int rank);
/// Rate percent shown on the menu: 110, 120.000008, 140 ... 300 for levels 1..8, 100 otherwise.
float ScoringRatePercentOfLevel(int level);

}  // namespace pi
