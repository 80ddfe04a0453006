/*
 * Turns names into sprites, looking first among those held in memory, then in the optional disk
 * cache, and last running the recipe. Emoji names go to the emoji font instead and bypass the disk
 * cache. Baking ahead to disk uses the same recipes and cache but gives up the copy in memory once
 * the picture is on disk.
 */
#include "platform/render/sprite_catalogue.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/render/font.h"

namespace pi {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

Sprite MissingSprite(std::string_view name) {
    Image img(64, 64);
    // Squares of 16 pixels alternate: (0,0) sums to 0 and is dark, (16,0) sums to 1 and is bright.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) img.at(x, y) = ((x / 16 + y / 16) % 2) ? 0xffff00ffu : 0xff200020u;
    return Sprite::FromImage(std::move(img), std::string(name));
}

}  // namespace

SpriteCatalogue& SpriteCatalogue::Instance() {
    static SpriteCatalogue catalogue;
    return catalogue;
}

SpriteCatalogue::SpriteCatalogue() = default;

void SpriteCatalogue::Add(const std::string& name, Recipe recipe) {
    recipes_[name] = std::move(recipe);
    if (auto it = baked_.find(name); it != baked_.end()) baked_.erase(it);
}

// A failed name is held as its placeholder too, so it is logged once, not on each request.
const Sprite& SpriteCatalogue::Get(std::string_view name) {
    if (auto it = baked_.find(name); it != baked_.end()) return *it->second;
    Sprite s;
    if (name.starts_with(kEmojiPrefix)) {
        Image img = EmojiFont::Render(name.substr(kEmojiPrefix.size()));
        if (img.empty()) {
            Log::Write("SpriteCatalogue: no emoji for \"" + std::string(name) + "\"");
            s = MissingSprite(name);
        } else {
            s = Sprite::FromImage(std::move(img), std::string(name));
        }
    } else if (auto r = recipes_.find(name); r != recipes_.end()) {
        if (std::optional<Sprite> kept = cache_ ? cache_->Load(name) : std::nullopt) {
            s = std::move(*kept);
            ++cacheHits_;
        } else {
            s = r->second();
            // The catalogue's name replaces whatever name the recipe gave its sprite.
            s.name = std::string(name);
            if (cache_) cache_->Save(name, s);
        }
    } else {
        Log::Write("SpriteCatalogue: no sprite named \"" + std::string(name) + "\"");
        s = MissingSprite(name);
    }
    // Map entries stay put when others are added, so the returned reference survives later bakes;
    // Clear, an Add of the same name or BakeToDisk can end it.
    auto [it, inserted] = baked_.emplace(std::string(name), std::make_unique<Sprite>(std::move(s)));
    (void)inserted;
    return *it->second;
}

void SpriteCatalogue::BakeToDisk(std::string_view name) { BakeOneToDisk(name); }

void SpriteCatalogue::BakeToDisk(const std::vector<std::string>& names) {
    std::vector<Sprite> made;  // let go together, once the last is on disk
    for (const std::string& name : names)
        if (std::optional<Sprite> s = BakeOneToDisk(name)) made.push_back(std::move(*s));
}

std::optional<Sprite> SpriteCatalogue::BakeOneToDisk(std::string_view name) {
    const auto recipe = recipes_.find(name);
    if (!cache_ || recipe == recipes_.end()) {
        // Emoji, unknown names and a missing disk cache all end here, held in memory as usual.
        Get(name);
        return std::nullopt;
    }
    const auto held = baked_.find(name);
    if (cache_->Holds(name)) {
        if (held == baked_.end()) return std::nullopt;
        // Moving the sprite out before erasing its entry hands the picture to the caller, which
        // decides how long it lives.
        Sprite s = std::move(*held->second);
        baked_.erase(held);
        return s;
    }
    if (held != baked_.end()) {
        // When saving fails the sprite stays held, so the work of baking is not lost.
        if (!cache_->Save(name, *held->second)) return std::nullopt;
        Sprite s = std::move(*held->second);
        baked_.erase(held);
        return s;
    }
    Sprite s = recipe->second();
    s.name = std::string(name);
    if (cache_->Save(name, s)) return s;
    baked_.emplace(std::string(name), std::make_unique<Sprite>(std::move(s)));
    return std::nullopt;
}

const Sprite& SpriteCatalogue::Emoji(std::string_view glyph) {
    std::string name(kEmojiPrefix);
    name += glyph;
    return Get(name);
}

bool SpriteCatalogue::Has(std::string_view name) const {
    // The emoji test is only about length: "emoji:" alone is 6 characters and fails, while
    // anything longer passes without asking the font.
    return name.starts_with(kEmojiPrefix) ? name.size() > kEmojiPrefix.size() : recipes_.count(name) != 0;
}

Sprite SpriteCatalogue::Lazy(std::string_view name) {
    if (auto it = baked_.find(name); it != baked_.end()) return *it->second;
    // Without an image this sprite tests false; its name is what lets it be looked up later.
    Sprite s;
    s.name = std::string(name);
    return s;
}

std::vector<std::string> SpriteCatalogue::Names() const {
    std::vector<std::string> out;
    out.reserve(recipes_.size());
    for (const auto& [name, recipe] : recipes_) out.push_back(name);
    return out;
}

// Recipes, the disk cache and the hit count stay, so a later Get can make the sprites again.
void SpriteCatalogue::Clear() { baked_.clear(); }

}  // namespace pi
