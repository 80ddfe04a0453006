#pragma once
// The made-up advertisers of the simulated network: what a loaded ad shows.
#include <span>
#include <string>

#include "platform/engine/math.h"

namespace pi {

struct AdCreative {
    std::string brand;   ///< made-up product, Korean then English
    std::string slogan;  ///< its cheerful line, Korean then English
    std::string glyph;   ///< the emoji drawn as its picture
    Color background;
    Color accent;
};

/// Every advertiser the network serves (never empty).
std::span<const AdCreative> AdCreatives();

}  // namespace pi
