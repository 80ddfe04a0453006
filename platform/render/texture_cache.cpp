#include "platform/render/texture_cache.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/render/image_transform.h"

namespace pi {
namespace {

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

TextureCache::~TextureCache() {
    DropCopies(true);
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
}

std::size_t TextureCache::CopyHash::operator()(const CopyKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.image);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, int(k.flipX) * 2 + int(k.flipY), k.angle})
        h ^= std::size_t(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextureCache::Texture TextureCache::Of(const Image& image) {
    if (image.textureOwner_ == serial_) return {image.texture_, image.textureOpaque_};
    if (image.empty()) return {};
    auto it = textures_.find(image.id());
    if (it == textures_.end()) {
        SDL_Texture* t = Upload(renderer_, image);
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

const TextureCache::Texture* TextureCache::Transformed(const Image& image, const RectI& src, int w, int h, bool flipX,
                                                       bool flipY, int steps) {
    const CopyKey key{image.id(), src.x, src.y, src.w, src.h, w, h, flipX, flipY, steps};
    auto it = copies_.find(key);
    if (it == copies_.end()) {
        Image sized = SizedCopy(image, src, w, h, flipX, flipY);
        if (steps != 0) sized = Rotated(sized, static_cast<float>(steps * kRotationStep));
        SDL_Texture* t = Upload(renderer_, sized);
        if (!t) return nullptr;
        it = copies_.emplace(key, Copy{{t, sized.IsOpaque()}, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.tex;
}

void TextureCache::EndFrame(std::uint64_t frame) {
    frame_ = frame;
    if (frame % 16 == 0 || copies_.size() > 512) DropCopies(false);
}

void TextureCache::DropCopies(bool all) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (all || copies_.size() > 512 || frame_ - it->second.lastUsed > 120) {
            SDL_DestroyTexture(it->second.tex.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Forget(std::uint64_t imageId) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->first.image == imageId) {
            SDL_DestroyTexture(it->second.tex.texture);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
    auto it = textures_.find(imageId);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

}  // namespace pi
