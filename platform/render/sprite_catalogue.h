#pragma once
// Sprites by a stable name, baked on first request and kept for the life of the
// process (nothing is made per frame; baking needs no renderer).
//
// Names:
//   "emoji:<glyph>"   any Noto Color Emoji code point or sequence ("emoji:🦀"), built in
//   anything else     a recipe added with Add: the application registers its pictures at
//                     start (the widgets draw with "ui:" names their application provides)
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/picture_cache.h"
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
    /// never show). Already baked: the sprite itself.
    Sprite Lazy(std::string_view name);
    /// Bakes `name` ahead of its first use without holding it: with a disk cache the
    /// sprite is baked into the cache unless it is there already, and is not kept in
    /// memory (the next Get reads it back in milliseconds, where baking a backdrop takes
    /// a second on a phone); a sprite held already is let go too (copies of it keep their
    /// picture). Without a disk cache, or when the cache cannot keep it, it is held as
    /// Get holds it. Only for pictures nobody keeps a reference from Get to: backdrops,
    /// which are drawn by name.
    void BakeToDisk(std::string_view name);
    /// BakeToDisk for pictures cut from one drawing (a ship's pieces): each one made is
    /// held until the last is kept, so a drawing they share is made once, not once a piece.
    void BakeToDisk(const std::vector<std::string>& names);
    /// Shorthand for Get("emoji:" + glyph).
    const Sprite& Emoji(std::string_view glyph);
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

    /// Keeps the sprites of recipes in `cache` once baked and takes them from there in
    /// later runs (null: bake everything each run). Emoji are not kept: they bake fast.
    void SetDiskCache(std::unique_ptr<PictureCache> cache) { cache_ = std::move(cache); }
    /// Sprites taken from the disk cache so far.
    std::size_t cacheHits() const { return cacheHits_; }

private:
    SpriteCatalogue();
    /// BakeToDisk of one name; the sprite it made or let go, when it is on disk now.
    std::optional<Sprite> BakeOneToDisk(std::string_view name);
    std::map<std::string, Recipe, std::less<>> recipes_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> baked_;
    std::unique_ptr<PictureCache> cache_;
    std::size_t cacheHits_ = 0;
};

}  // namespace pi
