#pragma once
// What the simulated network's ads show: the advertisers the application registers at
// start. With none registered every load ends in no fill.
#include <span>
#include <string>

#include "platform/engine/math.h"

namespace pi {

struct AdCreative {
    std::string brand;   ///< the product's name
    std::string slogan;  ///< its line under the name
    std::string glyph;   ///< the emoji drawn as its picture
    Color background;
    Color accent;
};

/// Adds an advertiser to those the network serves (main thread, before ads load).
void AddAdCreative(AdCreative creative);
/// Every advertiser the network serves, in the order added (empty until one is added).
std::span<const AdCreative> AdCreatives();

}  // namespace pi
