#pragma once
// The SDL textures a renderer made from pictures: one per picture, made on first draw
// and freed with the picture.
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
    /// Frees the textures made from picture `imageId`.
    void Forget(std::uint64_t imageId);

    std::size_t textureCount() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::uint64_t serial_;
    std::unordered_map<std::uint64_t, Texture> textures_;
};

}  // namespace pi
