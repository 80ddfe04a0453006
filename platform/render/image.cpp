/*
 * Holds a picture as premultiplied 32-bit ARGB pixels and converts it to and from SDL surfaces,
 * which carry straight alpha. FromSurface multiplies the colours on the way in; ToSurface divides
 * them out again, and SavePng goes through it. Each picture with pixels of its own also has an id,
 * under which its textures are released when it is destroyed or overwritten. A copy takes a new
 * id, while a move hands over id and texture together.
 */
#include "platform/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/render/texture_registry.h"

namespace pi {
namespace {

// Counts from 1, so 0 is free to mean a picture that has been moved from and has no textures to
// release.
std::uint64_t NextImageId() {
    static std::uint64_t next = 0;
    return ++next;
}

// Adding 127 before the division rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 =
// 101.
inline std::uint32_t Premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const unsigned pr = (r * a + 127) / 255, pg = (g * a + 127) / 255, pb = (b * a + 127) / 255;
    return (std::uint32_t(a) << 24) | (pr << 16) | (pg << 8) | pb;
}

}  // namespace

Image::Image(int width, int height)
    : w_(std::max(0, width)), h_(std::max(0, height)), px_(static_cast<std::size_t>(w_) * h_, 0u), id_(NextImageId()) {}

Image::~Image() {
    if (id_ != 0) detail::ForgetImageTextures(id_);
}

// Pixels are duplicated under a new id, so destroying either picture leaves the other's textures
// alone.
Image::Image(const Image& other) : w_(other.w_), h_(other.h_), px_(other.px_), id_(NextImageId()) {}

Image& Image::operator=(const Image& other) {
    if (this == &other) return *this;
    // Must run before id_ is replaced, since the old id is the key to the old textures.
    if (id_ != 0) detail::ForgetImageTextures(id_);
    w_ = other.w_;
    h_ = other.h_;
    px_ = other.px_;
    id_ = NextImageId();
    textureOwner_ = 0;
    texture_ = nullptr;
    opaqueState_ = -1;
    return *this;
}

Image::Image(Image&& other) noexcept
    // clang-format off
    : w_(other.w_), h_(other.h_), px_(std::move(other.px_)), id_(other.id_),
      textureOwner_(other.textureOwner_), texture_(other.texture_), textureOpaque_(other.textureOpaque_) {
    // clang-format on
    other.w_ = other.h_ = 0;
    // With id 0 the source's destructor skips the release, which would otherwise drop the textures
    // now owned here.
    other.id_ = 0;
    other.textureOwner_ = 0;
    other.texture_ = nullptr;
}

Image& Image::operator=(Image&& other) noexcept {
    if (this == &other) return *this;
    if (id_ != 0) detail::ForgetImageTextures(id_);
    w_ = other.w_;
    h_ = other.h_;
    px_ = std::move(other.px_);
    id_ = other.id_;
    textureOwner_ = other.textureOwner_;
    texture_ = other.texture_;
    textureOpaque_ = other.textureOpaque_;
    opaqueState_ = other.opaqueState_;
    other.w_ = other.h_ = 0;
    other.id_ = 0;
    other.textureOwner_ = 0;
    other.texture_ = nullptr;
    return *this;
}

// Returns straight colour, dividing the premultiplication out; outside the picture and at zero
// alpha it returns transparent black, which also avoids dividing by zero.
Color Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const std::uint32_t p = at(x, y);
    const float a = (p >> 24) / 255.f;
    if (a <= 0) return {0, 0, 0, 0};
    return {((p >> 16) & 0xff) / 255.f / a, ((p >> 8) & 0xff) / 255.f / a, (p & 0xff) / 255.f / a, a};
}

// The caller keeps ownership of `surface`; a null one or a failed conversion gives an empty
// picture.
Image Image::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    Image img(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Steps by pitch, in bytes, because SDL may pad rows beyond width * 4.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t p = row[x];
            img.at(x, y) = Premultiply((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, p >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return img;
}

// The caller must free the result. An empty picture becomes one transparent pixel.
SDL_Surface* Image::ToSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w_), std::max(1, h_), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w_; ++x) {
            const std::uint32_t p = at(x, y);
            const unsigned a = p >> 24;
            if (a == 0) {
                row[x] = 0;
            } else if (a == 255) {
                row[x] = p;
            } else {
                // Reverses Premultiply with rounding: 101 at alpha 128 gives (25755 + 64) / 128 =
                // 201. The cap stops a colour larger than its alpha from spilling into the next
                // channel.
                const unsigned r = std::min(255u, (((p >> 16) & 0xff) * 255 + a / 2) / a);
                const unsigned g = std::min(255u, (((p >> 8) & 0xff) * 255 + a / 2) / a);
                const unsigned b = std::min(255u, ((p & 0xff) * 255 + a / 2) / a);
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

bool Image::SavePng(const std::string& path) const {
    SDL_Surface* s = ToSurface();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Write("Image: could not write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

RectI Image::OpaqueBounds(int alphaThreshold) const {
    // Starts inside out, so x1 stays -1 when no pixel exceeds the threshold.
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (int(at(x, y) >> 24) > alphaThreshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image Image::Cropped(RectI r) const {
    // Clamps both edges, not the size: x = -2, w = 5 keeps columns 0 to 2, so the result can be
    // smaller than `r`.
    const int x0 = std::clamp(r.x, 0, w_), y0 = std::clamp(r.y, 0, h_);
    const int x1 = std::clamp(r.x + r.w, 0, w_), y1 = std::clamp(r.y + r.h, 0, h_);
    Image out(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) std::copy_n(&px_[static_cast<std::size_t>(y) * w_ + x0], x1 - x0, &out.at(0, y - y0));
    return out;
}

Image Image::Halved() const {
    Image out(std::max(1, w_ / 2), std::max(1, h_ / 2));
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters for a side of one pixel, which is sampled twice; with an
                    // odd side of 5, the result is 2 and the last column is left out.
                    const int sx = std::min(w_ - 1, 2 * x + dx), sy = std::min(h_ - 1, 2 * y + dy);
                    const std::uint32_t p = at(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
                }
            std::uint32_t q = 0;
            // Rounded mean per channel: alphas 255, 255, 0, 0 give 512 / 4 = 128. Premultiplied
            // colours can be averaged directly, as transparent pixels add none.
            for (int c = 0; c < 4; ++c) q |= ((sum[c] + 2) / 4) << (8 * c);
            out.at(x, y) = q;
        }
    return out;
}

bool Image::IsOpaqueCached() const {
    // Negative means not yet known; the full scan runs once and its answer is kept as 0 or 1.
    if (opaqueState_ < 0) opaqueState_ = IsOpaque() ? 1 : 0;
    return opaqueState_ == 1;
}

bool Image::IsOpaque() const {
    // An empty picture covers nothing, so it does not count as opaque.
    if (px_.empty()) return false;
    for (std::uint32_t p : px_)
        if ((p >> 24) != 255) return false;
    return true;
}

}  // namespace pi
