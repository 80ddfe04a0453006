#pragma once
// The game's music, composed in the note format of tune_parser.h and compiled in.
#include <span>
#include <string_view>

namespace pi {

struct TuneSource {
    std::string_view name;
    std::string_view text;
};

/// Every composed tune, in catalogue order.
std::span<const TuneSource> ComposedTunes();

}  // namespace pi
