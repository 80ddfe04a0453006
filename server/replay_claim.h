#pragma once
// What a submitted replay claims, read and bounded before any game is played: a file that is
// not a replay of this game's version, or that starts from a state no player's record can
// hold, is refused here and costs no verification.
#include <cstdint>
#include <span>
#include <string>

#include "game/replay_file.h"

namespace pi::server {

struct ReplayClaim {
    enum class Status { Plausible, Bad, OtherVersion, BadNickname } status = Status::Bad;
    std::string reason;   // for every status but Plausible
    std::string version;  // the replay's game version (for OtherVersion)
    Replay replay;        // read whole (Plausible)
    int stage = 0;        // the stage played: the start record's POOPOO_GAMELEVEL
    std::string nickname;
};

ReplayClaim ReadClaim(std::span<const std::uint8_t> file);

}  // namespace pi::server
