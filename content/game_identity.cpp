/*
 * Builds the fixed identity and ad reward values and passes both to the engine's setters; calling
 * it again just sets the same values.
 */
#include "content/game_identity.h"

namespace pi::content {

AppIdentity GameIdentity() {
    return AppIdentity{
        .name = "Poop Island",
        .organisation = "PoopIsland",
        .folder = "poopisland",
        .dataDirVariable = "POOPISLAND_DATA_DIR",
        .pageObject = "poopisland",
    };
}

AdReward GameAdReward() { return AdReward{.type = "vaccine", .plural = "vaccines"}; }

void UseGameIdentity() {
    SetAppIdentity(GameIdentity());
    SetAdReward(GameAdReward());
}

}  // namespace pi::content
