#pragma once
// The made-up advertisers the simulated network serves in this game.
#include <span>

#include "platform/ads/ad_creatives.h"

namespace pi {

/// Every advertiser of the game, in the order they are registered.
std::span<const AdCreative> GameAdCreatives();

}  // namespace pi
