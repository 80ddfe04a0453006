/*
 * Keeps one SDL texture per picture id for a single renderer, uploading it when the picture is
 * first asked for. The picture itself is also stamped with the cache's serial and its texture, so
 * repeated draws skip the map.
 */
#include "platform/render/texture_cache.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/engine/log.h"

namespace pi {
namespace {

// Serials never repeat, so a stamp from a destroyed cache cannot match a new one, even at the same
// address.
std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

SDL_Texture* Upload(SDL_Renderer* renderer, const Image& image) {
    SDL_Surface* s = image.ToSurface();
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    return t;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), serial_(NextSerial()) {}

// Must run before the renderer is destroyed, since that frees its textures too.
TextureCache::~TextureCache() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
}

TextureCache::Texture TextureCache::Of(const Image& image) {
    if (image.textureOwner_ == serial_) return {image.texture_, image.textureOpaque_};
    if (image.empty()) return {};
    auto it = textures_.find(image.id());
    if (it == textures_.end()) {
        SDL_Texture* t = Upload(renderer_, image);
        // A failure is not remembered: the next draw tries again.
        if (!t) {
            Log::Write(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
            return {};
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        const bool opaque = image.IsOpaque();
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        it = textures_.emplace(image.id(), Texture{t, opaque}).first;
    }
    image.textureOwner_ = serial_;
    image.texture_ = it->second.texture;
    image.textureOpaque_ = it->second.opaque;
    return it->second;
}

void TextureCache::Forget(std::uint64_t imageId) {
    auto it = textures_.find(imageId);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

}  // namespace pi
