#pragma once
// The big pictures the screen tours show, baked once for a whole ctest run: each tour case
// runs in a process of its own, and baking every stage picture again in each one cost more
// than the tour. tour_pictures (a setup step of ctest) bakes them into the folder named by
// $PI_TOUR_PICTURES; a tour reads them from there. Without the variable a tour bakes them itself.
#include <cstdlib>
#include <memory>

#include "platform/render/picture_cache.h"
#include "platform/render/sprite_catalogue.h"

namespace pi::test {

inline constexpr const char* kTourPicturesVersion = "tour";

/// Keeps the catalogue's baked pictures in `folder`, shared by every process given it.
inline void KeepPicturesIn(const char* folder) {
    SpriteCatalogue::Instance().SetDiskCache(std::make_unique<PictureCache>(folder, kTourPicturesVersion));
}

/// Takes the pictures baked for the tours when ctest has baked them; once per process.
inline void UseTourPictures() {
    static const bool once = [] {
        if (const char* folder = std::getenv("PI_TOUR_PICTURES"); folder && folder[0] != '\0') KeepPicturesIn(folder);
        return true;
    }();
    (void)once;
}

}  // namespace pi::test
