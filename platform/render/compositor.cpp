#include "platform/render/compositor.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/image_transform.h"

namespace pi {
namespace {

// Premultiplied "over" of one pixel on an opaque canvas, two channels at a time.
inline std::uint32_t OverOpaque(std::uint32_t c, std::uint32_t dv) {
    const std::uint32_t a = c >> 24;
    if (a == 0) return dv;
    if (a == 255) return c;
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (dv & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t g = ((dv >> 8) & 0xffu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    return (c + (rb | (g << 8))) | 0xff000000u;
}

// One row of premultiplied pixels composited over an opaque row.
void BlendRow(const std::uint32_t* s, std::uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_srli_epi32(src, 24);
        const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (transparent == 0xffff) continue;
        const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
        if (solid == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // 255 - alpha spread over each pixel's four 16-bit lanes.
        __m128i a16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        a16 = _mm_or_si128(a16, _mm_slli_epi32(a16, 8));  // alpha in every byte of its pixel
        const __m128i ia = _mm_sub_epi8(_mm_set1_epi8(static_cast<char>(255)), a16);
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(ia, zero));
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(ia, zero));
        lo = _mm_add_epi16(lo, round);
        hi = _mm_add_epi16(hi, round);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        const __m128i blended = _mm_adds_epu8(src, _mm_packus_epi16(lo, hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(blended, opaque));
    }
#endif
    for (; i < n; ++i) d[i] = OverOpaque(s[i], d[i]);
}

}  // namespace

Compositor::Compositor(SDL_Surface* canvas, BeforeWrite beforeWrite) : canvas_(canvas), beforeWrite_(std::move(beforeWrite)) {}

std::size_t Compositor::CopyHash::operator()(const CopyKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.image);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, int(k.flipX) * 2 + int(k.flipY), k.angle})
        h ^= std::size_t(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

void Compositor::EndFrame(std::uint64_t frame) {
    frame_ = frame;
    if (frame % 16 != 0 && copies_.size() <= 512) return;
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (copies_.size() > 512 || frame - it->second.lastUsed > 120) it = copies_.erase(it);
        else ++it;
    }
}

void Compositor::Forget(std::uint64_t imageId) {
    std::erase_if(copies_, [&](const auto& e) { return e.first.image == imageId; });
}

bool Compositor::Draw(const Image& image, const RectI& src, RectF dst, const DrawOptions& o) {
    return o.rotationDeg == 0 ? BlitDirect(image, src, dst, o) : BlitRotated(image, src, dst, o);
}

bool Compositor::BlitRotated(const Image& image, const RectI& src, RectF dst, const DrawOptions& o) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0) return true;
    if (w * h > 700 * 700) return false;
    const int steps = static_cast<int>(std::lround(o.rotationDeg / kRotationStep));
    const CopyKey key{image.id(), src.x, src.y, src.w, src.h, w, h, o.flipX, o.flipY, steps};
    const Image& turned = CopyFor(key, [&] {
        return Rotated(SizedCopy(image, src, w, h, o.flipX, o.flipY), static_cast<float>(steps * kRotationStep));
    });
    DrawOptions straight = o;
    straight.rotationDeg = 0;
    straight.flipX = straight.flipY = false;
    const RectF at = TurnedPlacement(dst, o.pivot, steps * kRotationStep, turned.width(), turned.height());
    return BlitDirect(turned, {0, 0, turned.width(), turned.height()}, at, straight);
}

bool Compositor::BlitDirect(const Image& image, const RectI& src, RectF dst, const DrawOptions& o) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0) return true;
    const int ox = static_cast<int>(std::lround(dst.x)), oy = static_cast<int>(std::lround(dst.y));
    // Clip to the canvas and the current clip rectangle.
    int cx0 = 0, cy0 = 0, cx1 = kCanvasWidth, cy1 = kCanvasHeight;
    if (clip_) {
        cx0 = std::max(cx0, clip_->x);
        cy0 = std::max(cy0, clip_->y);
        cx1 = std::min(cx1, clip_->x + clip_->w);
        cy1 = std::min(cy1, clip_->y + clip_->h);
    }
    const int x0 = std::max(cx0, ox), y0 = std::max(cy0, oy), x1 = std::min(cx1, ox + w), y1 = std::min(cy1, oy + h);
    if (x0 >= x1 || y0 >= y1) return true;
    const Color t = Clamped(o.tint);
    if (t.a <= 0) return true;
    // The picture at the drawn size and facing, from the cache or made now.
    const Image* pic = &image;
    int px = src.x, py = src.y;
    const bool resized = w != src.w || h != src.h;
    if (resized || o.flipX || o.flipY) {
        if (w * h > 1200 * 1200) return false;
        const CopyKey key{image.id(), src.x, src.y, src.w, src.h, w, h, o.flipX, o.flipY};
        pic = &CopyFor(key, [&] { return SizedCopy(image, src, w, h, o.flipX, o.flipY); });
        px = py = 0;
    }
    const bool plain = t.r >= 1 && t.g >= 1 && t.b >= 1 && t.a >= 1;
    const bool copyRows = plain && pic->IsOpaqueCached();
    beforeWrite_(copyRows && x0 == 0 && y0 == 0 && x1 == kCanvasWidth && y1 == kCanvasHeight);
    const std::uint32_t tr = ToByte(t.r * t.a), tg = ToByte(t.g * t.a), tb = ToByte(t.b * t.a), ta = ToByte(t.a);
    auto* base = static_cast<std::uint8_t*>(canvas_->pixels);
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* s = pic->data() + static_cast<std::size_t>(py + y - oy) * pic->width() + (px + x0 - ox);
        auto* d = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * canvas_->pitch) + x0;
        if (copyRows) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        } else if (plain) {
            BlendRow(s, d, n);
        } else {
            for (int x = 0; x < n; ++x) {
                // Tint the premultiplied colour: each channel times its tint byte.
                const std::uint32_t c = s[x];
                const std::uint32_t a = ((c >> 24) * ta + 127) / 255, r = (((c >> 16) & 0xff) * tr + 127) / 255;
                const std::uint32_t g = (((c >> 8) & 0xff) * tg + 127) / 255, b = ((c & 0xff) * tb + 127) / 255;
                d[x] = OverOpaque((a << 24) | (r << 16) | (g << 8) | b, d[x]);
            }
        }
    }
    return true;
}

}  // namespace pi
