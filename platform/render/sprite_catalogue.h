#pragma once
// Every sprite of the game by a stable name, baked on first request and kept for the
// life of the process (nothing is made per frame; baking needs no renderer).
//
// Names:
//   "emoji:<glyph>"   any Noto Color Emoji code point or sequence ("emoji:💩", "emoji:🏝️")
//   game pieces       "poop", "poop_golden", "chief", "chief_win", "chief_hurt",
//                     "player_stand", "player_walk1", "player_walk2", "player_win", "player_die",
//                     "needle", "needle_big", "heart_empty", "heart_fill", "score", "coin",
//                     "music", "music_notes", "umbrella", "hurricane", "toilet", "vaccine",
//                     "explosion", "splat", "ship_icon", ...  (Names() lists them all)
//   user interface    "ui:panel", "ui:button_<colour>" and "ui:button_<colour>_pressed" for
//                     yellow green blue red orange purple grey, "ui:round_<colour>"(+"_pressed"),
//                     "ui:bar_back", "ui:bar_fill_<colour>", "ui:joystick_base", "ui:joystick_knob",
//                     "ui:circle", "ui:ring", "ui:check", "ui:banner", ...
//   stage pictures    "bg:1" ... "bg:9"  (ppu 768: at scale 4 they cover the 5.625 x 10 screen)
//   stage map         "map:island"  (1080 x 1920, see IslandMap)
//   ship              "ship:1" ... "ship:9" (pieces that stack into "ship:full", see ShipParts)
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/render/sprite.h"

namespace pi {

class SpriteCatalogue {
public:
    using Recipe = std::function<Sprite()>;

    /// The process-wide catalogue.
    static SpriteCatalogue& Instance();

    /// The sprite named `name`, baked on first request. The reference stays valid until Clear.
    /// An unknown name gives a magenta "missing" sprite and one log line.
    const Sprite& Get(std::string_view name);
    /// A sprite known by name only, baked when first drawn (for big pictures a scene may
    /// never show, such as the other stages' backgrounds). Already baked: the sprite itself.
    Sprite Lazy(std::string_view name);
    /// Shorthand for Get("emoji:" + glyph).
    const Sprite& Emoji(std::string_view glyph);
    /// The picture of stage 1..9 (clamped into that range).
    const Sprite& Background(int stage);
    /// True when `name` is a named sprite or an "emoji:" name.
    bool Has(std::string_view name) const;
    /// Every named sprite (not the open-ended "emoji:" names), sorted.
    std::vector<std::string> Names() const;
    /// Adds or replaces a named recipe (a baked sprite of that name is dropped).
    void Add(const std::string& name, Recipe recipe);
    /// Drops every baked sprite; references from Get become invalid.
    void Clear();
    /// Sprites baked so far.
    std::size_t bakedCount() const { return baked_.size(); }

private:
    SpriteCatalogue();
    std::map<std::string, Recipe, std::less<>> recipes_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> baked_;
};

/// The stage map picture "map:island": nine marked steps along a path across the island.
struct IslandMap {
    /// Step n (1..9) is entry n-1, in sprite pixels from the top-left of the 1080 x 1920
    /// picture, which are canvas pixels when the map is drawn over the whole canvas.
    static const std::array<Vec2, 9>& StepPositions();
    /// The same points in world units for the map drawn at the origin with scale 1.
    static Vec2 StepWorldPosition(int step);
};

/// The ship picture cut into nine pieces: "ship:n" is piece n (1..9), trimmed to its own
/// pixels, with its pivot set so that every piece drawn at the same world position (at
/// the same scale) builds the whole ship. PieceRect gives the same layout for canvas use.
struct ShipParts {
    static constexpr int kCount = 9;
    /// Size of the whole ship picture in pixels.
    static Vec2 FullSize();
    /// Rectangle of piece n (1..9) inside the whole ship picture, in pixels.
    static RectI PieceRect(int piece);
};

}  // namespace pi
