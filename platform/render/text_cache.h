#pragma once
// Textures of baked text keyed by content and style: text that does not change
// costs one hash lookup per frame; entries unused for a while are freed, so
// counters that change every frame do not grow memory without bound. Texts a scene
// will show later (a banner's every size, a message's variants) are baked while it is
// built and kept until the next scene: on a slow phone one baked text is a long frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/text_style.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pi {

/// A cached text texture (owned by the cache; valid until evicted).
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  ///< texture size, outline and shadow included
    Vec2 origin{};              ///< top-left of the text block inside the texture
    Vec2 size{};                ///< size of the text block (what alignment uses)
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of `text` in `style`, baked on first request; null for text with nothing to draw.
    /// The pointer stays valid at least until the next EndFrame.
    const TextTexture* Get(std::string_view text, const TextStyle& style);
    /// Bakes `text` in `style` now (if not yet) and keeps it, unused or not, until ReleaseKept.
    const TextTexture* Keep(std::string_view text, const TextStyle& style);
    /// Kept entries age like any other from now on (the scene that wanted them is gone).
    void ReleaseKept();
    /// Advances the cache's frame clock and frees entries unused for `maxIdleFrames` frames.
    void EndFrame();
    /// Frees every entry.
    void Clear();

    std::size_t size() const { return entries_.size(); }
    std::size_t keptCount() const { return kept_; }
    /// Cached texts drawn with a face that lacks some of their characters.
    std::size_t lackingGlyphsCount() const { return lacking_; }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }
    std::uint64_t evictions() const { return evictions_; }

    /// Frames an entry may go unused before it is freed.
    int maxIdleFrames = 120;
    /// Above this many entries the least recently used are freed at the end of the frame.
    std::size_t maxEntries = 768;

private:
    struct Key {
        std::string text;
        TextStyle style;
    };
    struct KeyView {
        std::string_view text;
        const TextStyle* style;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const { return Of(k.text, k.style); }
        std::size_t operator()(const KeyView& k) const { return Of(k.text, *k.style); }
        static std::size_t Of(std::string_view text, const TextStyle& s);
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return TextOf(a) == TextOf(b) && StyleOf(a) == StyleOf(b);
        }
        static std::string_view TextOf(const Key& k) { return k.text; }
        static std::string_view TextOf(const KeyView& k) { return k.text; }
        static const TextStyle& StyleOf(const Key& k) { return k.style; }
        static const TextStyle& StyleOf(const KeyView& k) { return *k.style; }
    };
    struct Entry {
        TextTexture tex;
        std::uint64_t lastUsed = 0;
        bool kept = false;
        bool lacksGlyphs = false;
    };
    using Map = std::unordered_map<Key, Entry, Hash, Equal>;
    Entry& Find(std::string_view text, const TextStyle& style);

    SDL_Renderer* renderer_;
    Map entries_;
    std::uint64_t frame_ = 0;
    std::size_t kept_ = 0, lacking_ = 0;
    /// Frees an entry's texture and forgets it.
    Map::iterator Evict(Map::iterator it);
    std::uint64_t hits_ = 0, misses_ = 0, evictions_ = 0;
};

}  // namespace pi
