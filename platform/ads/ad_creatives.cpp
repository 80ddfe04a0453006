/*
 * Keeps the advertisers in a function-local static, created on first use; adding one may
 * invalidate spans handed out earlier.
 */
#include "platform/ads/ad_creatives.h"

#include <vector>

namespace pi {
namespace {

std::vector<AdCreative>& Registered() {
    static std::vector<AdCreative> creatives;
    return creatives;
}

}  // namespace

void AddAdCreative(AdCreative creative) { Registered().push_back(std::move(creative)); }

std::span<const AdCreative> AdCreatives() { return Registered(); }

}  // namespace pi
