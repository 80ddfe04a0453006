#pragma once
// The SDL textures a renderer made from pictures: one per picture, made on first draw
// and freed with the picture. A software window also keeps sized, mirrored and turned
// copies as textures, since SDL's software renderer transforms slowly on every draw.
#include <cstdint>
#include <unordered_map>

#include "platform/render/image.h"
#include "platform/render/render_types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pi {

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  ///< every pixel opaque: drawn without blending
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `image`, made on first use; null texture (and a log line) when it cannot be made.
    Texture Of(const Image& image);
    /// A texture of part `src` of `image` at w x h, mirrored and turned by `steps` rotation
    /// steps clockwise, made once and kept while in use; null when it cannot be made.
    const Texture* Transformed(const Image& image, const RectI& src, int w, int h, bool flipX, bool flipY, int steps);

    /// Ages the transformed copies: those unused for two seconds go; all when there are too many.
    void EndFrame(std::uint64_t frame);
    /// Frees the textures made from picture `imageId`.
    void Forget(std::uint64_t imageId);

    std::size_t textureCount() const { return textures_.size(); }
    std::size_t copyCount() const { return copies_.size(); }

private:
    void DropCopies(bool all);

    struct CopyKey {
        std::uint64_t image;
        int sx, sy, sw, sh, w, h;
        bool flipX, flipY;
        int angle;
        friend bool operator==(const CopyKey&, const CopyKey&) = default;
    };
    struct CopyHash {
        std::size_t operator()(const CopyKey& k) const;
    };
    struct Copy {
        Texture tex;
        std::uint64_t lastUsed;
    };

    SDL_Renderer* renderer_;
    std::uint64_t serial_;
    std::unordered_map<std::uint64_t, Texture> textures_;
    std::unordered_map<CopyKey, Copy, CopyHash> copies_;
    std::uint64_t frame_ = 0;
};

}  // namespace pi
