/*
 * Bakes text into SDL textures on first request and hands the same texture back while the text and
 * style stay equal. Get and Keep both go through Find, which stamps the entry with the current
 * frame number. EndFrame advances that number and evicts by it, so it has to run once a frame,
 * after the drawing that uses the returned pointers.
 */
#include "platform/render/text_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/bits.h"

namespace pi {
namespace {

inline void Mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
// Hashes the exact bit pattern: a cast to an integer would turn 0.25 and 0.5 both into 0.
inline std::size_t Bits(float f) { return BitCast<std::uint32_t>(f); }
inline void MixColor(std::size_t& h, Color c) {
    Mix(h, Bits(c.r));
    Mix(h, Bits(c.g));
    Mix(h, Bits(c.b));
    Mix(h, Bits(c.a));
}

}  // namespace

// Serves owned keys and views alike, so a view finds the entry stored under an equal key. A style
// field left out here would cost collisions, not wrong matches, since Equal compares the whole
// style.
std::size_t TextCache::Hash::Of(std::string_view text, const TextStyle& s) {
    std::size_t h = std::hash<std::string_view>{}(text);
    Mix(h, static_cast<std::size_t>(s.face));
    Mix(h, static_cast<std::size_t>(s.size));
    MixColor(h, s.color);
    Mix(h, s.gradient);
    MixColor(h, s.bottomColor);
    Mix(h, static_cast<std::size_t>(s.align));
    Mix(h, static_cast<std::size_t>(s.wrapWidth));
    Mix(h, static_cast<std::size_t>(s.outline));
    MixColor(h, s.outlineColor);
    Mix(h, Bits(s.shadowOffset.x));
    Mix(h, Bits(s.shadowOffset.y));
    MixColor(h, s.shadowColor);
    Mix(h, static_cast<std::size_t>(s.shadowBlur));
    Mix(h, Bits(s.lineSpacing));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// The textures are destroyed here, so the cache has to go before its SDL_Renderer, which frees its
// own textures when destroyed.
TextCache::~TextCache() { Clear(); }

TextCache::Entry& TextCache::Find(std::string_view text, const TextStyle& style) {
    // The view avoids copying the text on a hit; the string is built only when a new entry is
    // stored.
    if (auto it = entries_.find(KeyView{text, &style}); it != entries_.end()) {
        ++hits_;
        it->second.lastUsed = frame_;
        return it->second;
    }
    ++misses_;
    Entry entry;
    entry.lastUsed = frame_;
    TextImage baked = RenderTextImage(text, style);
    entry.tex.origin = baked.origin;
    entry.tex.size = baked.size;
    entry.lacksGlyphs = baked.lacksGlyphs;
    lacking_ += baked.lacksGlyphs ? 1 : 0;
    if (!baked.image.empty() && renderer_) {
        if (SDL_Surface* s = baked.image.ToSurface()) {
            entry.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        if (entry.tex.texture) {
            SDL_SetTextureBlendMode(entry.tex.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.tex.texture, SDL_ScaleModeLinear);
            entry.tex.width = baked.image.width();
            entry.tex.height = baked.image.height();
        }
    }
    // Empty text is remembered too (with no texture), so it costs no work next frame.
    return entries_.emplace(Key{std::string(text), style}, entry).first->second;
}

const TextTexture* TextCache::Get(std::string_view text, const TextStyle& style) {
    const Entry& e = Find(text, style);
    return e.tex.texture ? &e.tex : nullptr;
}

const TextTexture* TextCache::Keep(std::string_view text, const TextStyle& style) {
    Entry& e = Find(text, style);
    // Counted on the first Keep only, so keeping the same text twice still adds one to the total
    // EndFrame relies on.
    if (!e.kept) ++kept_;
    e.kept = true;
    return e.tex.texture ? &e.tex : nullptr;
}

void TextCache::ReleaseKept() {
    for (auto& [k, e] : entries_) {
        // Released entries start their idle time now, not from when they were baked.
        if (e.kept) e.lastUsed = std::max(e.lastUsed, frame_);
        e.kept = false;
    }
    kept_ = 0;
}

void TextCache::EndFrame() {
    ++frame_;
    // At least 1, because the clock has already moved on: an entry used in the frame just ended is
    // now 1 old and must survive.
    const auto idle = static_cast<std::uint64_t>(std::max(1, maxIdleFrames));
    // Sweeps every 16th frame unless the cache is over its limit, so freeing can come a little
    // late: with 120 idle frames, an entry last used in frame 0 goes at frame 128.
    if (frame_ % 16 == 0 || entries_.size() > maxEntries) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (!it->second.kept && frame_ - it->second.lastUsed > idle) {
                it = Evict(it);
            } else {
                ++it;
            }
        }
    }
    if (entries_.size() > maxEntries + kept_) {
        std::vector<std::uint64_t> ages;
        ages.reserve(entries_.size());
        for (const auto& [k, e] : entries_)
            if (!e.kept) ages.push_back(e.lastUsed);
        // Kept entries do not count against the limit: 800 entries with 20 kept and a limit of 768
        // leave 12 to drop, and the cutoff is the 12th oldest stamp. The test above makes this at
        // least 1, so the index below is valid.
        const std::size_t drop = entries_.size() - kept_ - maxEntries;
        std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(drop - 1), ages.end());
        const std::uint64_t cutoff = ages[drop - 1];
        // Many entries can share the cutoff stamp, so the size is checked again at each step to
        // avoid dropping more than needed.
        for (auto it = entries_.begin(); it != entries_.end() && entries_.size() > maxEntries + kept_;) {
            // Entries used this frame may still be held by a caller: never drop those.
            if (!it->second.kept && it->second.lastUsed <= cutoff && it->second.lastUsed + 1 < frame_) {
                it = Evict(it);
            } else {
                ++it;
            }
        }
    }
}

// Returns the following iterator so a sweep can go on while erasing. It leaves kept_ alone, so
// only entries that are not kept may be passed in.
TextCache::Map::iterator TextCache::Evict(Map::iterator it) {
    if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
    lacking_ -= it->second.lacksGlyphs ? 1 : 0;
    ++evictions_;
    return entries_.erase(it);
}

// Invalidates every pointer handed out, kept ones included. The frame clock and the hit, miss and
// eviction counts carry on.
void TextCache::Clear() {
    for (auto& [k, e] : entries_)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    entries_.clear();
    kept_ = lacking_ = 0;
}

}  // namespace pi
