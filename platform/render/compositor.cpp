/*
 * Draws pictures, parts of pictures, turned pictures and nine-slice panels in software onto an
 * opaque 32-bit SDL surface. A draw is turned into whole-pixel boxes, cut to the canvas and clip,
 * and then blended row by row, either from a picture already at the right size or by sampling the
 * source on the spot. Keep chooses between the two: a size, facing and angle first met in an
 * earlier frame earns a cached copy, while one still new this frame is sampled. EndFrame has to
 * run once per frame, since it moves on the frame number that Keep compares and throws away the
 * samples of that frame. Forget clears all that was derived from a picture.
 */
#include "platform/render/compositor.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The target attribute and __builtin_cpu_supports used by this path belong to GCC and Clang, so
// other compilers go without it.
#define PI_HAVE_AVX2_PATH 1
#include <immintrin.h>
#endif

#include "platform/render/image_transform.h"

namespace pi {
namespace {

// Premultiplied "over" of one pixel on an opaque canvas, two channels at a time.
inline std::uint32_t OverOpaque(std::uint32_t c, std::uint32_t dv) {
    // Needs premultiplied input: with each channel of c at most its alpha, the final sum stays
    // within 255 and cannot carry into the next channel.
    const std::uint32_t a = c >> 24;
    if (a == 0) return dv;
    if (a == 255) return c;
    const std::uint32_t ia = 255 - a;
    // Adding 128 and then the value's own high byte divides by 255 with rounding. For a canvas
    // channel of 200 under alpha 128: 200 * 127 = 25400, plus 128 is 25528, plus 99 is 25627, and
    // the shift by 8 gives 100. Each product fits 16 bits, so red and blue share one word without
    // touching.
    std::uint32_t rb = (dv & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t g = ((dv >> 8) & 0xffu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    return (c + (rb | (g << 8))) | 0xff000000u;
}

#if defined(__SSE2__)
// Four premultiplied pixels composited over four opaque ones.
inline __m128i Over4(__m128i src, const std::uint32_t* d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    // 255 - alpha spread over each pixel's four 16-bit lanes.
    const __m128i alpha = _mm_srli_epi32(src, 24);
    __m128i a16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    a16 = _mm_or_si128(a16, _mm_slli_epi32(a16, 8));  // alpha in every byte of its pixel
    // Bytes cannot be multiplied directly in SSE2, so canvas and inverse alpha are widened to 16
    // bits, multiplied in two halves and packed back below.
    const __m128i ia = _mm_sub_epi8(_mm_set1_epi8(static_cast<char>(255)), a16);
    const __m128i round = _mm_set1_epi16(128);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(ia, zero));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(ia, zero));
    lo = _mm_add_epi16(lo, round);
    hi = _mm_add_epi16(hi, round);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    const __m128i blended = _mm_adds_epu8(src, _mm_packus_epi16(lo, hi));
    // The canvas must stay opaque, as every blend here assumes it, so alpha is forced to 255
    // whatever the rounding gave.
    return _mm_or_si128(blended, _mm_set1_epi32(static_cast<int>(0xff000000u)));
}

// Stores four pixels over `d`: skipped when all are clear, copied when all are solid.
inline void Put4(__m128i src, std::uint32_t* d) {
    // The two early ways out match those of OverOpaque, so a pixel gets the same value whether it
    // is handled in a group or alone.
    const __m128i alpha = _mm_srli_epi32(src, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) return;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
        return;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Over4(src, d));
}
#endif

#if defined(PI_HAVE_AVX2_PATH)
// Eight pixels at a time where the CPU has AVX2 (chosen while running: the program is
// built for every x86-64). The same sums as Over4 and the tint in TintedBlendRow; the
// 256-bit unpacks and packs work within each 128-bit half, so pixels keep their places.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i src, const std::uint32_t* d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i alpha = _mm256_srli_epi32(src, 24);
    __m256i a16 = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    a16 = _mm256_or_si256(a16, _mm256_slli_epi32(a16, 8));
    const __m256i ia = _mm256_sub_epi8(_mm256_set1_epi8(static_cast<char>(255)), a16);
    const __m256i round = _mm256_set1_epi16(128);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_unpacklo_epi8(ia, zero));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_unpackhi_epi8(ia, zero));
    lo = _mm256_add_epi16(lo, round);
    hi = _mm256_add_epi16(hi, round);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    const __m256i blended = _mm256_adds_epu8(src, _mm256_packus_epi16(lo, hi));
    return _mm256_or_si256(blended, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
}

// Blends the row's first pixels eight at a time, times `tint` (b, g, r, a bytes) unless it
// is null; returns how many it did (a multiple of eight).
__attribute__((target("avx2"))) int BlendRowAvx2(const std::uint32_t* s, std::uint32_t* d, int n, const short* tint) {
    const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(128), m257 = _mm256_set1_epi16(257);
    // Tint words go blue, green, red, alpha because a pixel is 0xAARRGGBB and its lowest byte
    // comes first in memory on x86. A null tint leaves t unused.
    const __m256i t = tint ? _mm256_setr_epi16(tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2], tint[3],
                                               tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2], tint[3])
                           : zero;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (tint) {
            // The largest product, 255 * 255 = 65025, plus 128 still fits an unsigned 16-bit lane,
            // which is why the high multiply has to be the unsigned one.
            const __m256i lo = _mm256_mulhi_epu16(
                _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(src, zero), t), round), m257);
            const __m256i hi = _mm256_mulhi_epu16(
                _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(src, zero), t), round), m257);
            src = _mm256_packus_epi16(lo, hi);
        }
        const __m256i alpha = _mm256_srli_epi32(src, 24);
        // All 32 mask bits set reads as -1 in an int. The loop still steps on by eight here, so
        // clear pixels count as done in the returned total.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        auto* out = reinterpret_cast<__m256i*>(d + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1)
            _mm256_storeu_si256(out, src);
        else _mm256_storeu_si256(out, Over8(src, d + i));
    }
    return i;
}

// One switch for every Compositor in the process, not one for each.
bool widestRows = true;  // Compositor::UseWidestRows

// The CPU is asked once and the answer kept, but the switch is read on each call, so a change
// takes effect from the next row drawn.
bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have && widestRows;
}
#endif

// One row of premultiplied pixels composited over an opaque row.
void BlendRow(const std::uint32_t* s, std::uint32_t* d, int n) {
    // Each loop carries on where the wider one stopped. With AVX2 a row of 15 pixels is done as 8,
    // then 4, then 3 single ones; without it, as three fours and 3 singles.
    int i = 0;
#if defined(PI_HAVE_AVX2_PATH)
    if (HaveAvx2()) i = BlendRowAvx2(s, d, n, nullptr);
#endif
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) Put4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), d + i);
#endif
    for (; i < n; ++i) d[i] = OverOpaque(s[i], d[i]);
}

// Two premultiplied pixels mixed, `f` (0..256) of the way from a to b.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // The weights add up to 256, so a channel sum is at most 255 * 256 and stays in its 16 bits.
    // Mixing 100 and 200 at f = 64 gives (100 * 192 + 200 * 64) >> 8 = 125. Alpha and green are
    // shifted down before multiplying, so their results land back in place and need only the mask.
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = (((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

// A premultiplied colour times a tint (bytes, colour channels already times alpha).
inline std::uint32_t Tinted(std::uint32_t c, std::uint32_t tr, std::uint32_t tg, std::uint32_t tb, std::uint32_t ta) {
    // Adding 127 before dividing by 255 rounds to the nearest. The result remains premultiplied as
    // long as tr, tg and tb are no larger than ta, which OverOpaque relies on afterwards.
    const std::uint32_t a = ((c >> 24) * ta + 127) / 255, r = (((c >> 16) & 0xff) * tr + 127) / 255;
    const std::uint32_t g = (((c >> 8) & 0xff) * tg + 127) / 255, b = ((c & 0xff) * tb + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One row of premultiplied pixels times a tint (bytes as Tinted takes them), composited
// over an opaque row: the same sums as Tinted and OverOpaque, eight or four pixels at a time.
void TintedBlendRow(const std::uint32_t* s, std::uint32_t* d, int n, std::uint32_t tr, std::uint32_t tg,
                    std::uint32_t tb, std::uint32_t ta) {
    int i = 0;
#if defined(PI_HAVE_AVX2_PATH)
    // The tint array must be in the pixel's byte order, blue first, as BlendRowAvx2 spreads it
    // over the lanes unchanged.
    if (HaveAvx2()) {
        const short tint[4] = {static_cast<short>(tb), static_cast<short>(tg), static_cast<short>(tr),
                               static_cast<short>(ta)};
        i = BlendRowAvx2(s, d, n, tint);
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), m257 = _mm_set1_epi16(257);
    const short r = static_cast<short>(tr), g = static_cast<short>(tg), b = static_cast<short>(tb),
                a = static_cast<short>(ta);
    const __m128i tint = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    // (x + 127) / 255 for every x up to 255 * 255, as ((x + 128) * 257) >> 16.
    const auto divide255 = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, round), m257); };
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i lo = divide255(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), tint));
        const __m128i hi = divide255(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), tint));
        Put4(_mm_packus_epi16(lo, hi), d + i);
    }
#endif
    for (; i < n; ++i) d[i] = OverOpaque(Tinted(s[i], tr, tg, tb, ta), d[i]);
}

// The bilinear samples of part `src` of `image` drawn w x h about the centre (cx, cy),
// mirrored and turned by `steps` rotation steps, over the pixels [x0, x1) x [y0, y1):
// put(rowPixels + x, sample) for each one the picture reaches. The samples depend only
// on a pixel's place relative to the centre, so a picture sampled at the origin holds
// the very pixels drawn anywhere else whole.
template <class Row, class Put>
void ForEachSample(const Image& image, const RectI& src, int w, int h, bool flipX, bool flipY, int steps, float cx,
                   float cy, int x0, int y0, int x1, int y1, Row&& row, Put&& put) {
    const float angle = static_cast<float>(steps * kRotationStep) * 3.14159265f / 180.0f;
    const float c = std::cos(angle), sn = std::sin(angle);
    // Canvas pixel centre -> source position, in 16.16 fixed point: turn back about the
    // centre, then scale (and mirror) into the source region.
    const float kx = float(src.w) / w * (flipX ? -1.0f : 1.0f), ky = float(src.h) / h * (flipY ? -1.0f : 1.0f);
    // The half pixel taken off makes whole numbers fall on source pixel centres. A source 4 wide
    // drawn 2 wide has kx = 2 and u0 = 1.5; its first pixel lies 0.5 left of the centre, so u =
    // 0.5, halfway between source pixels 0 and 1.
    const float u0 = src.x + src.w * 0.5f - 0.5f, v0 = src.y + src.h * 0.5f - 0.5f;
    // With 16 bits for the whole part and sign, source positions have to stay below 32768.
    const auto fixed = [](float v) { return static_cast<std::int32_t>(std::lround(v * 65536.0f)); };
    const std::int32_t dudx = fixed(c * kx), dvdx = fixed(-sn * ky);
    const int sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w - 1, sy1 = src.y + src.h - 1;
    const int iw = image.width();
    const std::uint32_t* px = image.data();
    // Turned, the picture's edges fade out; only scaled, its edge pixels repeat (as in a
    // sized copy), so an opaque picture stays opaque.
    const bool fadeEdges = steps != 0;
    // Both ways stop at the edge of src rather than of the image, so neighbouring pictures in a
    // shared sheet, or the next part of a panel, do not bleed in.
    const auto texel = [&](int x, int y) -> std::uint32_t {
        if (!fadeEdges) return px[static_cast<std::size_t>(std::clamp(y, sy0, sy1)) * iw + std::clamp(x, sx0, sx1)];
        return (x < sx0 || y < sy0 || x > sx1 || y > sy1) ? 0u : px[static_cast<std::size_t>(y) * iw + x];
    };
    for (int y = y0; y < y1; ++y) {
        const float dx = x0 + 0.5f - cx, dy = y + 0.5f - cy;
        // Each row's start is worked out afresh from floats, so the rounding in dudx and dvdx
        // builds up along one row only and not down the picture.
        std::int32_t u = fixed(u0 + (c * dx + sn * dy) * kx), v = fixed(v0 + (-sn * dx + c * dy) * ky);
        std::uint32_t* d = row(y);
        for (int x = x0; x < x1; ++x, u += dudx, v += dvdx) {
            // The shift rounds down for negatives too, and the fraction agrees with it: -0.25 is
            // stored as -16384, giving ix = -1 and fx = 192, three quarters of the way towards
            // pixel 0.
            const int ix = u >> 16, iy = v >> 16;
            // A sample reads pixels ix and ix + 1, so one column or row before the region still
            // reaches its first pixel. Beyond that put is not called and the destination keeps
            // what it held.
            if (ix < sx0 - 1 || iy < sy0 - 1 || ix > sx1 || iy > sy1) continue;
            const std::uint32_t fx = (static_cast<std::uint32_t>(u) >> 8) & 0xff,
                                fy = (static_cast<std::uint32_t>(v) >> 8) & 0xff;
            std::uint32_t p;
            // Here all four neighbours lie inside the region, so they are read directly; only
            // samples on the rim pay for the checks in texel.
            if (ix >= sx0 && iy >= sy0 && ix < sx1 && iy < sy1) {
                const std::uint32_t* q = px + static_cast<std::size_t>(iy) * iw + ix;
                p = Mix(Mix(q[0], q[1], fx), Mix(q[iw], q[iw + 1], fx), fy);
            } else {
                p = Mix(Mix(texel(ix, iy), texel(ix + 1, iy), fx), Mix(texel(ix, iy + 1), texel(ix + 1, iy + 1), fx),
                        fy);
            }
            put(d + x, p);
        }
    }
}

}  // namespace

// The canvas is kept by pointer and must outlive the draws. It must have 4 bytes per pixel and be
// at least kCanvasWidth by kCanvasHeight, because clipping uses those constants and not the
// surface's own size.
Compositor::Compositor(SDL_Surface* canvas, BeforeWrite beforeWrite)
    : canvas_(canvas), beforeWrite_(std::move(beforeWrite)) {}

// Turning this off sends rows through the SSE2 or single-pixel loops instead. Where the AVX2 path
// is not built in, the call does nothing.
void Compositor::UseWidestRows(bool on) {
#if defined(PI_HAVE_AVX2_PATH)
    widestRows = on;
#else
    (void)on;
#endif
}

// Each value is mixed into the running hash, so order matters and swapping width and height gives
// another hash. Of the border only left and top go in; keys alike in all the mixed values are left
// for equality to tell apart.
std::size_t Compositor::CopyHash::operator()(const CopyKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.image);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, int(k.flipX) * 2 + int(k.flipY), k.angle, k.border.left,
                  k.border.top, k.borderScale})
        h ^= std::size_t(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// The frame number must not run backwards, since ages are unsigned differences. Sightings age from
// the first time a key was seen, copies from their last use.
void Compositor::EndFrame(std::uint64_t frame) {
    frame_ = frame;
    DropSamples();
    if (frame % 16 == 0) std::erase_if(seen_, [&](const auto& e) { return frame - e.second > 120; });
    // Copies are swept every 16th frame, or at once when there are more than 512.
    if (frame % 16 != 0 && copies_.size() <= 512) return;
    for (auto it = copies_.begin(); it != copies_.end();) {
        // The size is tested again at each step, so copies go in map order, whatever their age,
        // until 512 are left; after that only those unused for over 120 frames go. With 520 fresh
        // copies the first eight met are erased.
        if (copies_.size() > 512 || frame - it->second.lastUsed > 120) it = copies_.erase(it);
        else ++it;
    }
}

void Compositor::DropSamples() {
    // Swapped out first: a picture going tells Forget, which looks through the samples.
    std::unordered_map<CopyKey, Image, CopyHash> samples;
    // The member is already empty when the pictures are destroyed at the closing brace, so Forget
    // searches an empty map and not one that is being cleared.
    samples.swap(sampledThisFrame_);
}

// Keys carry the id of the source picture, so this removes its copies at every size and angle
// along with the sightings. A later draw under the same id starts again as a first sighting.
void Compositor::Forget(std::uint64_t imageId) {
    std::erase_if(copies_, [&](const auto& e) { return e.first.image == imageId; });
    std::erase_if(seen_, [&](const auto& e) { return e.first.image == imageId; });
    std::erase_if(sampledThisFrame_, [&](const auto& e) { return e.first.image == imageId; });
}

// Returns false only when a size limit further down is exceeded, and then no pixel has been
// written. Having nothing to show, through an empty size, clear tint or full clipping, counts as
// drawn and returns true.
bool Compositor::Draw(const Image& image, const RectI& region, RectF dst, const DrawOptions& o) {
    const RectF& uv = o.uv;
    const bool whole = uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1;
    if (!whole && o.rotationDeg == 0 && !o.flipX && !o.flipY && uv.w > 0 && uv.h > 0) {
        // A part of the picture (a filling bar): the part of the whole picture at its full
        // size, so a bar that fills a little more each frame reuses one sized copy.
        const float fw = dst.w / uv.w, fh = dst.h / uv.h;
        // A bar half full with uv.w 0.5 and dst.w 100 has a full width of 200; at 0.6 and 120 it
        // is still 200, so the cache key does not change while the bar fills.
        const RectF full{dst.x - uv.x * fw, dst.y - uv.y * fh, fw, fh};
        const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
        // Both edges are rounded and the width taken between them, so parts that share an edge
        // meet exactly. From 10.4 to 15.6 covers pixels 10 to 16, six wide, where rounding the
        // width 5.2 would give five.
        const RectI shown{x0, y0, static_cast<int>(std::lround(dst.Right())) - x0,
                          static_cast<int>(std::lround(dst.Bottom())) - y0};
        DrawOptions plain = o;
        plain.uv = {0, 0, 1, 1};
        return BlitDirect(image, region, full, plain, &shown);
    }
    // Turned or mirrored parts are cut out of the source instead. A very thin part still keeps one
    // source pixel, as an empty region could not be scaled.
    const RectI src{region.x + static_cast<int>(std::lround(uv.x * region.w)),
                    region.y + static_cast<int>(std::lround(uv.y * region.h)),
                    std::max(1, static_cast<int>(std::lround(uv.w * region.w))),
                    std::max(1, static_cast<int>(std::lround(uv.h * region.h)))};
    return o.rotationDeg == 0 ? BlitDirect(image, src, dst, o) : BlitRotated(image, src, dst, o);
}

// The first sighting records the frame and answers false, as do repeats in that same frame; a
// later frame answers true. A size that changes every frame therefore never fills the cache, at
// the cost of sampling a lasting one in its first frame.
bool Compositor::Keep(const CopyKey& key) {
    if (copies_.count(key)) return true;
    const auto [it, first] = seen_.try_emplace(key, frame_);
    return !first && it->second != frame_;
}

// Samples the source straight onto the canvas without making a copy, for a whole number of
// rotation steps. The optional within rectangle narrows the clip further.
bool Compositor::BlitAffine(const Image& image, const RectI& src, RectF dst, const DrawOptions& o, int steps,
                            const RectI* within) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return true;
    const Color t = Clamped(o.tint);
    if (t.a <= 0) return true;
    const float angle = static_cast<float>(steps * kRotationStep) * 3.14159265f / 180.0f;
    const float c = std::cos(angle), sn = std::sin(angle);
    // The picture's centre on the canvas (it swings round the pivot when turned) and
    // the box its turned corners span.
    float cx, cy;
    // Position and size are rounded separately, just as BlitDirect does, so a picture does not
    // shift when a cached copy takes over from sampling.
    if (steps == 0) {
        cx = static_cast<float>(std::lround(dst.x)) + w * 0.5f;
        cy = static_cast<float>(std::lround(dst.y)) + h * 0.5f;
    } else {
        // Asked to place a picture of size 0 by 0, so that the corner it returns can serve as the
        // centre.
        const RectF at = TurnedPlacement(dst, o.pivot, steps * kRotationStep, 0, 0);
        cx = at.x;
        cy = at.y;
    }
    // Half the width and height of the upright box around the turned picture. A 100 by 40 picture
    // at 90 degrees gives hw = 20 and hh = 50.
    const float hw = std::fabs(w * 0.5f * c) + std::fabs(h * 0.5f * sn),
                hh = std::fabs(w * 0.5f * sn) + std::fabs(h * 0.5f * c);
    int cx0 = 0, cy0 = 0, cx1 = kCanvasWidth, cy1 = kCanvasHeight;
    const RectI* clip = clip_ ? &*clip_ : nullptr;
    for (const RectI* r : {clip, within}) {
        if (!r) continue;
        cx0 = std::max(cx0, r->x);
        cy0 = std::max(cy0, r->y);
        cx1 = std::min(cx1, r->x + r->w);
        cy1 = std::min(cy1, r->y + r->h);
    }
    const int x0 = std::max(cx0, static_cast<int>(std::floor(cx - hw))),
              x1 = std::min(cx1, static_cast<int>(std::ceil(cx + hw)));
    const int y0 = std::max(cy0, static_cast<int>(std::floor(cy - hh))),
              y1 = std::min(cy1, static_cast<int>(std::ceil(cy + hh)));
    if (x0 >= x1 || y0 >= y1) return true;
    // Called only once some pixels are sure to be visited, and with false because blending needs
    // what the canvas already holds.
    beforeWrite_(false);
    const std::uint32_t tr = ToByte(t.r * t.a), tg = ToByte(t.g * t.a), tb = ToByte(t.b * t.a), ta = ToByte(t.a);
    const bool plain = ta == 255 && tr == 255 && tg == 255 && tb == 255;
    auto* base = static_cast<std::uint8_t*>(canvas_->pixels);
    const int pitch = canvas_->pitch;
    ForEachSample(
        image, src, w, h, o.flipX, o.flipY, steps, cx, cy, x0, y0, x1, y1,
        [&](int y) { return reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * pitch); },
        [&](std::uint32_t* d, std::uint32_t p) {
            if (!plain) p = Tinted(p, tr, tg, tb, ta);
            *d = OverOpaque(p, *d);
        });
    return true;
}

// Handles sizes not yet worth a lasting copy but perhaps drawn many times in one frame. The first
// draw of a key leaves an empty entry and samples onto the canvas, the second fills the entry and
// draws from it, and later ones reuse it until EndFrame.
bool Compositor::BlitPassing(const Image& image, const RectI& src, RectF dst, const DrawOptions& o, const CopyKey& key,
                             const RectI* within) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    const RectI box{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), w, h};
    const auto holds = [&](const RectI& r) {
        return box.x >= r.x && box.y >= r.y && box.x + w <= r.x + r.w && box.y + h <= r.y + r.h;
    };
    const bool whole =
        holds({0, 0, kCanvasWidth, kCanvasHeight}) && (!clip_ || holds(*clip_)) && (!within || holds(*within));
    // A picture cut off by the canvas, the clip or within is sampled just where it shows, and does
    // not count as a first draw.
    if (!whole) return BlitAffine(image, src, dst, o, 0, within);
    const auto [it, first] = sampledThisFrame_.try_emplace(key);
    if (first) return BlitAffine(image, src, dst, o, 0, within);
    Image& sampled = it->second;
    if (sampled.empty()) {
        sampled = Image(w, h);
        // Samples are stored raw, without the tint, so one sampled picture serves draws in
        // different tints; BlitDirect applies the tint afterwards.
        ForEachSample(
            image, src, w, h, o.flipX, o.flipY, 0, w * 0.5f, h * 0.5f, 0, 0, w, h,
            [&](int y) { return sampled.data() + static_cast<std::size_t>(y) * w; },
            [](std::uint32_t* d, std::uint32_t p) { *d = p; });
    }
    DrawOptions straight = o;
    // The mirroring is already in the sampled pixels and would be undone by a second one. With the
    // flips off and the size equal, BlitDirect also uses the picture as it is and does not come
    // back here.
    straight.flipX = straight.flipY = false;
    return BlitDirect(sampled, {0, 0, w, h}, {float(box.x), float(box.y), float(w), float(h)}, straight, within);
}

bool Compositor::DrawPanel(const Image& image, const RectI& region, const Insets& border, RectF dst, Color tint,
                           float borderScale) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0) return true;
    if (w * h > 1200 * 1200) return false;
    // The border scale is keyed in thousandths, 1.5 as 1500, so scales that round to the same
    // thousandth share a panel.
    const CopyKey key{image.id(), region.x, region.y, region.w,
                      region.h,   w,        h,        false,
                      false,      0,        border,   static_cast<int>(std::lround(borderScale * 1000))};
    if (!Keep(key)) {
        // A passing size (a panel growing into view): each part scaled straight from the picture.
        const int ox = static_cast<int>(std::lround(dst.x)), oy = static_cast<int>(std::lround(dst.y));
        SlicePart parts[9];
        const int n = NineSliceParts(region, border, {0, 0, float(w), float(h)}, borderScale, parts);
        for (int k = 0; k < n; ++k) {
            const RectF& d = parts[k].dst;
            // Neighbouring parts round their common edge to the same pixel: one ending at 10.6 and
            // one starting there both use 11. A gap would show the canvas, and an overlap would
            // blend a translucent panel twice.
            const int px0 = static_cast<int>(std::lround(d.x)), px1 = static_cast<int>(std::lround(d.Right()));
            const int py0 = static_cast<int>(std::lround(d.y)), py1 = static_cast<int>(std::lround(d.Bottom()));
            const RectF at{float(ox + px0), float(oy + py0), float(px1 - px0), float(py1 - py0)};
            const RectI inside{ox + px0, oy + py0, px1 - px0, py1 - py0};
            BlitAffine(image, parts[k].src, at, {.tint = tint}, 0, &inside);
        }
        return true;
    }
    // The composed panel holds no tint, so a panel that changes colour or fades keeps using the
    // same copy.
    const Image& panel = CopyFor(key, [&] { return ComposedPanel(image, region, border, w, h, borderScale); });
    return BlitDirect(panel, {0, 0, w, h}, dst, {.tint = tint});
}

bool Compositor::BlitRotated(const Image& image, const RectI& src, RectF dst, const DrawOptions& o) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0) return true;
    if (w * h > 700 * 700) return false;
    // The angle is snapped to whole steps so that close angles share one copy; the sampled and the
    // cached drawing both use the snapped angle and so agree.
    const int steps = static_cast<int>(std::lround(o.rotationDeg / kRotationStep));
    const CopyKey key{image.id(), src.x, src.y, src.w, src.h, w, h, o.flipX, o.flipY, steps};
    if (!Keep(key)) return BlitAffine(image, src, dst, o, steps);
    const Image& turned = CopyFor(key, [&] {
        // Sized and mirrored first, turned second, the same order that ForEachSample undoes when
        // it maps a canvas pixel back to the source.
        return Rotated(SizedCopy(image, src, w, h, o.flipX, o.flipY), static_cast<float>(steps * kRotationStep));
    });
    DrawOptions straight = o;
    straight.rotationDeg = 0;
    straight.flipX = straight.flipY = false;
    // The turned copy differs in size from the unturned box, so it is placed anew from its own
    // width and height and the pivot.
    const RectF at = TurnedPlacement(dst, o.pivot, steps * kRotationStep, turned.width(), turned.height());
    return BlitDirect(turned, {0, 0, turned.width(), turned.height()}, at, straight);
}

bool Compositor::BlitDirect(const Image& image, const RectI& src, RectF dst, const DrawOptions& o,
                            const RectI* within) {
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
    if (within) {
        cx0 = std::max(cx0, within->x);
        cy0 = std::max(cy0, within->y);
        cx1 = std::min(cx1, within->x + within->w);
        cy1 = std::min(cy1, within->y + within->h);
    }
    const int x0 = std::max(cx0, ox), y0 = std::max(cy0, oy), x1 = std::min(cx1, ox + w), y1 = std::min(cy1, oy + h);
    // Leaving before Keep means a picture that is out of sight is neither noted as seen nor
    // copied.
    if (x0 >= x1 || y0 >= y1) return true;
    const Color t = Clamped(o.tint);
    if (t.a <= 0) return true;
    // The picture at the drawn size and facing, from the cache or made now.
    const Image* pic = &image;
    // Where the drawn part starts inside pic: the region's corner in the original, but 0, 0 once
    // pic is a sized copy holding that region alone.
    int px = src.x, py = src.y;
    const bool resized = w != src.w || h != src.h;
    if (resized || o.flipX || o.flipY) {
        if (w * h > 1200 * 1200) return false;
        const CopyKey key{image.id(), src.x, src.y, src.w, src.h, w, h, o.flipX, o.flipY};
        if (!Keep(key)) return BlitPassing(image, src, dst, o, key, within);
        pic = &CopyFor(key, [&] { return SizedCopy(image, src, w, h, o.flipX, o.flipY); });
        px = py = 0;
    }
    const bool plain = t.r >= 1 && t.g >= 1 && t.b >= 1 && t.a >= 1;
    const bool copyRows = plain && pic->IsOpaqueCached();
    // True only when opaque, untinted rows cover the whole canvas, so that nothing drawn before
    // can still show through.
    beforeWrite_(copyRows && x0 == 0 && y0 == 0 && x1 == kCanvasWidth && y1 == kCanvasHeight);
    const std::uint32_t tr = ToByte(t.r * t.a), tg = ToByte(t.g * t.a), tb = ToByte(t.b * t.a), ta = ToByte(t.a);
    auto* base = static_cast<std::uint8_t*>(canvas_->pixels);
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        // Pixels cut off at the left or top are skipped in the source as well: with ox = -10 and
        // x0 = 0 the row starts ten pixels into the picture.
        const std::uint32_t* s = pic->data() + static_cast<std::size_t>(py + y - oy) * pic->width() + (px + x0 - ox);
        // The pitch counts bytes and may exceed the width times 4, so it is added before the cast
        // to pixels and x0 after it.
        auto* d = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * canvas_->pitch) + x0;
        if (copyRows) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        } else if (plain) {
            BlendRow(s, d, n);
        } else {
            TintedBlendRow(s, d, n, tr, tg, tb, ta);
        }
    }
    return true;
}

}  // namespace pi
