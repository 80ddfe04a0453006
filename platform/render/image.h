#pragma once
// A picture in memory: premultiplied ARGB pixels that sprites are baked into.
// Baking happens once; a renderer uploads the pixels to a texture on first draw.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/render_types.h"

struct SDL_Surface;
struct SDL_Texture;

namespace pi {

class Image {
public:
    Image() = default;
    /// A w x h picture, fully transparent.
    Image(int width, int height);
    ~Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    /// Identity used by renderers to find the texture made from this picture (never 0 for a live picture).
    std::uint64_t id() const { return id_; }

    /// Premultiplied 0xAARRGGBB pixels, row by row.
    std::uint32_t* data() { return px_.data(); }
    const std::uint32_t* data() const { return px_.data(); }
    std::uint32_t& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    std::uint32_t at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    /// The pixel as a straight (not premultiplied) 0..1 colour; transparent outside the picture.
    Color Pixel(int x, int y) const;

    /// Copies a surface of any format (straight alpha) into a new picture.
    static Image FromSurface(SDL_Surface* surface);
    /// A new straight-alpha ARGB8888 surface with these pixels; the caller frees it.
    SDL_Surface* ToSurface() const;
    /// Writes the picture as a PNG; false (and a log line) on failure.
    bool SavePng(const std::string& path) const;

    /// Smallest rectangle holding every pixel whose alpha is above `alphaThreshold` (0..255).
    RectI OpaqueBounds(int alphaThreshold = 8) const;
    /// A copy of the part inside `rect` (clipped to the picture).
    Image Cropped(RectI rect) const;
    /// Half the size, each pixel the mean of a 2 x 2 block.
    Image Halved() const;
    /// True when every pixel is fully opaque (lets a renderer skip blending).
    bool IsOpaque() const;
    /// IsOpaque worked out once and remembered (the pixels must not change after the first call).
    bool IsOpaqueCached() const;

private:
    friend class TextureCache;
    int w_ = 0, h_ = 0;
    std::vector<std::uint32_t> px_;
    std::uint64_t id_ = 0;
    // Texture made by the last renderer that drew this picture (fast path; the renderer owns it).
    mutable std::uint64_t textureOwner_ = 0;
    mutable SDL_Texture* texture_ = nullptr;
    mutable bool textureOpaque_ = false;
    mutable int opaqueState_ = -1;  // -1 not known yet, else 0 or 1
};

}  // namespace pi
