#include "platform/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/log.h"
#include "platform/render/painter.h"

namespace pi {
namespace {

std::vector<Renderer*>& LiveRenderers() {
    static std::vector<Renderer*> live;
    return live;
}

std::uint64_t NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

SDL_Rect ToSdl(RectF r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.Right())), y1 = static_cast<int>(std::ceil(r.Bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SetDrawColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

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

namespace detail {
void ForgetImageTextures(std::uint64_t imageId) {
    for (Renderer* r : LiveRenderers()) r->Forget(imageId);
}
}  // namespace detail

std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowConfig& config) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Write(std::string("Renderer: no video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    r->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!r->window_) {
        Log::Write(std::string("Renderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) {
        Log::Write(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The canvas is scaled into the window with linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    r->canvas_ = SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
    if (!r->canvas_) {
        Log::Write(std::string("Renderer: cannot create the canvas: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(r->canvas_, SDL_ScaleModeLinear);
    if (!r->InitCommon()) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen() {
    std::unique_ptr<Renderer> r(new Renderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        Log::Write(std::string("Renderer: cannot create the offscreen canvas: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Write(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (!r->InitCommon()) return nullptr;
    return r;
}

bool Renderer::InitCommon() {
    serial_ = NextSerial();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (surface_) software_ = true;
    text_ = std::make_unique<TextCache>(renderer_);
    LiveRenderers().push_back(this);
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
    return true;
}

Renderer::~Renderer() {
    auto& live = LiveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    text_.reset();
    EvictScaled(true);
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void Renderer::BeginFrame(Color clear) {
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clearColour_ = clear;
    clearPending_ = true;
    drawCalls_ = 0;
}

void Renderer::ResolveClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_Rect* none = nullptr;
    SDL_RenderSetClipRect(renderer_, none);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColour_.r), ToByte(clearColour_.g), ToByte(clearColour_.b), 255);
    SDL_RenderClear(renderer_);
    ApplyClip();
    SdlDrew();
}

void Renderer::EndFrame() {
    ResolveClear();
    if (window_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 12, 10, 20, 255);
        SDL_RenderClear(renderer_);
        const RectF inWindow = CanvasRectInWindow();
        // Window coordinates to output pixels (they differ on high-density displays).
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        const float sx = float(ow) / std::max(1, ww), sy = float(oh) / std::max(1, wh);
        const SDL_FRect dst{inWindow.x * sx, inWindow.y * sy, inWindow.w * sx, inWindow.h * sy};
        SDL_RenderCopyF(renderer_, canvas_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        SDL_SetRenderTarget(renderer_, canvas_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    text_->EndFrame();
    if (frame_ % 16 == 0 || scaled_.size() > 512 || cpuCopies_.size() > 512) EvictScaled(false);
    ++frame_;
}

std::size_t Renderer::ScaledHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.image);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, int(k.flipX) * 2 + int(k.flipY)}) h ^= std::size_t(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

void Renderer::EvictScaled(bool all) {
    for (auto it = cpuCopies_.begin(); it != cpuCopies_.end();) {
        if (all || frame_ - it->second.lastUsed > 120 || cpuCopies_.size() > 512) it = cpuCopies_.erase(it);
        else ++it;
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // Copies unused for two seconds go; so do all when there are too many.
        if (all || frame_ - it->second.lastUsed > 120 || scaled_.size() > 512) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* Renderer::TextureOf(const Image& image) {
    if (image.textureOwner_ == serial_) return image.texture_;
    if (image.empty()) return nullptr;
    auto it = textures_.find(image.id());
    if (it == textures_.end()) {
        SDL_Surface* s = image.ToSurface();
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!t) {
            Log::Write(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        const bool opaque = image.IsOpaque();
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        it = textures_.emplace(image.id(), Tex{t, opaque}).first;
    }
    image.textureOwner_ = serial_;
    image.texture_ = it->second.texture;
    image.textureOpaque_ = it->second.opaque;
    return it->second.texture;
}

void Renderer::Forget(std::uint64_t imageId) {
    std::erase_if(cpuCopies_, [&](const auto& e) { return e.first.image == imageId; });
    for (auto s = scaled_.begin(); s != scaled_.end();) {
        if (s->first.image == imageId) {
            SDL_DestroyTexture(s->second.texture);
            s = scaled_.erase(s);
        } else {
            ++s;
        }
    }
    auto it = textures_.find(imageId);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void Renderer::CopyTexture(SDL_Texture* tex, bool opaque, const RectI& srcRect, RectF dst, const DrawOptions& o) {
    if (!tex || dst.w <= 0 || dst.h <= 0) return;
    // Cull what lies wholly outside the canvas (a rotated picture may reach out by its diagonal).
    const float reach = o.rotationDeg != 0 ? std::max(dst.w, dst.h) : 0.0f;
    if (dst.Right() + reach < 0 || dst.Bottom() + reach < 0 || dst.x - reach > kCanvasWidth || dst.y - reach > kCanvasHeight)
        return;
    const Color t = Clamped(o.tint);
    if (t.a <= 0) return;
    const Uint8 a = ToByte(t.a);
    SDL_SetTextureColorMod(tex, ToByte(t.r), ToByte(t.g), ToByte(t.b));
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, (opaque && a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{srcRect.x + static_cast<int>(std::lround(o.uv.x * srcRect.w)),
                       srcRect.y + static_cast<int>(std::lround(o.uv.y * srcRect.h)),
                       std::max(1, static_cast<int>(std::lround(o.uv.w * srcRect.w))),
                       std::max(1, static_cast<int>(std::lround(o.uv.h * srcRect.h)))};
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    ResolveClear();
    ++drawCalls_;
    SdlDrew();
    if (o.rotationDeg == 0 && !o.flipX && !o.flipY) {
        SDL_RenderCopyF(renderer_, tex, &src, &d);
        return;
    }
    const SDL_FPoint centre{dst.w * o.pivot.x, dst.h * o.pivot.y};
    const int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &d, o.rotationDeg, &centre, static_cast<SDL_RendererFlip>(flip));
}


namespace {

// The part `src` of a picture at w x h pixels, mirrored as asked.
Image SizedCopy(const Image& image, const RectI& src, int w, int h, bool flipX, bool flipY) {
    Image part = image.Cropped(src);
    Image sized = (w != src.w || h != src.h) ? Resized(part, w, h) : std::move(part);
    if (!flipX && !flipY) return sized;
    Image flipped(sized.width(), sized.height());
    for (int y = 0; y < sized.height(); ++y)
        for (int x = 0; x < sized.width(); ++x)
            flipped.at(x, y) = sized.at(flipX ? sized.width() - 1 - x : x, flipY ? sized.height() - 1 - y : y);
    return flipped;
}

// Offscreen rotations are drawn from copies made once per step of this many degrees.
constexpr int kRotationStep = 2;

// A premultiplied picture turned clockwise (y down) about its centre, on a canvas just
// big enough for it; bilinear, edges fade to transparent.
Image Rotated(const Image& in, float degreesClockwise) {
    const float a = degreesClockwise * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const int w = in.width(), h = in.height();
    const int ow = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s))) + 2;
    const int oh = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c))) + 2;
    Image out(ow, oh);
    const float icx = w * 0.5f, icy = h * 0.5f, ocx = ow * 0.5f, ocy = oh * 0.5f;
    const auto texel = [&](int x, int y) -> std::uint32_t {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0u : in.at(x, y);
    };
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Back to the source: turn the pixel centre the other way.
            const float dx = x + 0.5f - ocx, dy = y + 0.5f - ocy;
            const float u = c * dx + s * dy + icx - 0.5f, v = -s * dx + c * dy + icy - 0.5f;
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h) continue;
            const float fx = u - x0, fy = v - y0;
            const std::uint32_t p[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
            const float k[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                float v8 = 0;
                for (int i = 0; i < 4; ++i) v8 += static_cast<float>((p[i] >> shift) & 0xffu) * k[i];
                pixel |= static_cast<std::uint32_t>(std::min(255.0f, v8 + 0.5f)) << shift;
            }
            out.at(x, y) = pixel;
        }
    return out;
}

// Where a copy turned by `degrees` about `pivot` (0..1 of `dst`) goes: the picture's
// centre swings round the pivot with it.
RectF TurnedPlacement(RectF dst, Vec2 pivot, int degrees, int turnedW, int turnedH) {
    const float angle = static_cast<float>(degrees) * 3.14159265f / 180.0f;
    const float px = dst.x + pivot.x * dst.w, py = dst.y + pivot.y * dst.h;
    const float cx = dst.x + dst.w * 0.5f - px, cy = dst.y + dst.h * 0.5f - py;
    const float ncx = px + cx * std::cos(angle) - cy * std::sin(angle);
    const float ncy = py + cx * std::sin(angle) + cy * std::cos(angle);
    return {ncx - turnedW * 0.5f, ncy - turnedH * 0.5f, float(turnedW), float(turnedH)};
}

}  // namespace

bool Renderer::BlitRotated(const Image& image, const RectI& src, RectF dst, const DrawOptions& o) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0) return true;
    if (w * h > 700 * 700) return false;
    const int steps = static_cast<int>(std::lround(o.rotationDeg / kRotationStep));
    const ScaledKey key{image.id(), src.x, src.y, src.w, src.h, w, h, o.flipX, o.flipY, steps};
    auto it = cpuCopies_.find(key);
    if (it == cpuCopies_.end()) {
        const Image sized = SizedCopy(image, src, w, h, o.flipX, o.flipY);
        it = cpuCopies_.emplace(key, CpuCopy{Rotated(sized, static_cast<float>(steps * kRotationStep)), frame_}).first;
    }
    it->second.lastUsed = frame_;
    const Image& turned = it->second.image;
    DrawOptions straight = o;
    straight.rotationDeg = 0;
    straight.flipX = straight.flipY = false;
    const RectF at = TurnedPlacement(dst, o.pivot, steps * kRotationStep, turned.width(), turned.height());
    return BlitDirect(turned, {0, 0, turned.width(), turned.height()}, at, straight);
}

bool Renderer::BlitDirect(const Image& image, const RectI& src, RectF dst, const DrawOptions& o) {
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if (w <= 0 || h <= 0) return true;
    const int ox = static_cast<int>(std::lround(dst.x)), oy = static_cast<int>(std::lround(dst.y));
    // Clip to the canvas and the current clip rectangle.
    int cx0 = 0, cy0 = 0, cx1 = kCanvasWidth, cy1 = kCanvasHeight;
    if (!clips_.empty()) {
        const SDL_Rect c = ToSdl(clips_.back());
        cx0 = std::max(cx0, c.x);
        cy0 = std::max(cy0, c.y);
        cx1 = std::min(cx1, c.x + c.w);
        cy1 = std::min(cy1, c.y + c.h);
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
        const ScaledKey key{image.id(), src.x, src.y, src.w, src.h, w, h, o.flipX, o.flipY};
        auto it = cpuCopies_.find(key);
        if (it == cpuCopies_.end()) {
            it = cpuCopies_.emplace(key, CpuCopy{SizedCopy(image, src, w, h, o.flipX, o.flipY), frame_}).first;
        }
        it->second.lastUsed = frame_;
        pic = &it->second.image;
        px = py = 0;
    }
    const bool plain = t.r >= 1 && t.g >= 1 && t.b >= 1 && t.a >= 1;
    const bool copyRows = plain && pic->IsOpaqueCached();
    if (copyRows && x0 == 0 && y0 == 0 && x1 == kCanvasWidth && y1 == kCanvasHeight) clearPending_ = false;
    ResolveClear();
    if (sdlPending_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
    }
    ++drawCalls_;
    const std::uint32_t tr = ToByte(t.r * t.a), tg = ToByte(t.g * t.a), tb = ToByte(t.b * t.a), ta = ToByte(t.a);
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* s = pic->data() + static_cast<std::size_t>(py + y - oy) * pic->width() + (px + x0 - ox);
        auto* d = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * surface_->pitch) + x0;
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

void Renderer::CopyImage(const Image& image, const RectI& region, RectF dst, const DrawOptions& o) {
    const RectI src{region.x + static_cast<int>(std::lround(o.uv.x * region.w)), region.y + static_cast<int>(std::lround(o.uv.y * region.h)),
                    std::max(1, static_cast<int>(std::lround(o.uv.w * region.w))), std::max(1, static_cast<int>(std::lround(o.uv.h * region.h)))};
    const bool onCanvas = dst.Right() >= 0 && dst.Bottom() >= 0 && dst.x <= kCanvasWidth && dst.y <= kCanvasHeight;
    if (surface_ && onCanvas && (o.rotationDeg == 0 ? BlitDirect(image, src, dst, o) : BlitRotated(image, src, dst, o))) return;
    SDL_Texture* tex = TextureOf(image);
    if (!tex) return;
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    const bool resized = w != src.w || h != src.h;
    const bool turned = o.rotationDeg != 0;
    if (!software_ || (!turned && !resized && !o.flipX && !o.flipY) || w <= 0 || h <= 0 || w * h > 640 * 640 ||
        dst.Right() < 0 || dst.Bottom() < 0 || dst.x > kCanvasWidth || dst.y > kCanvasHeight) {
        CopyTexture(tex, image.textureOpaque_, region, dst, o);
        return;
    }
    // A software window turns pictures slowly too: draw them from turned copies.
    const int steps = turned ? static_cast<int>(std::lround(o.rotationDeg / kRotationStep)) : 0;
    const ScaledKey key{image.id(), src.x, src.y, src.w, src.h, w, h, o.flipX, o.flipY, steps};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        Image sized = SizedCopy(image, src, w, h, o.flipX, o.flipY);
        if (turned) sized = Rotated(sized, static_cast<float>(steps * kRotationStep));
        SDL_Surface* s = sized.ToSurface();
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!t) {
            CopyTexture(tex, image.textureOpaque_, region, dst, o);
            return;
        }
        it = scaled_.emplace(key, Scaled{t, sized.IsOpaque(), frame_}).first;
    }
    it->second.lastUsed = frame_;
    DrawOptions plain = o;
    plain.flipX = plain.flipY = false;
    plain.rotationDeg = 0;
    plain.uv = {0, 0, 1, 1};
    int tw = w, th = h;
    SDL_QueryTexture(it->second.texture, nullptr, nullptr, &tw, &th);
    const RectF at = turned ? TurnedPlacement(dst, o.pivot, steps * kRotationStep, tw, th)
                            : RectF{std::round(dst.x), std::round(dst.y), float(w), float(h)};
    CopyTexture(it->second.texture, it->second.opaque, {0, 0, tw, th}, {std::round(at.x), std::round(at.y), at.w, at.h}, plain);
}

void Renderer::DrawSprite(const Sprite& sprite, RectF dst, const DrawOptions& options) {
    if (!sprite) return;
    CopyImage(*sprite.image, sprite.rect, dst, options);
}

void Renderer::DrawImage(const Image& image, RectF dst, const DrawOptions& options) {
    CopyImage(image, {0, 0, image.width(), image.height()}, dst, options);
}

void Renderer::DrawSliced(const Sprite& sprite, RectF dst, Color tint, float borderScale) {
    if (!sprite) return;
    if (sprite.border.IsZero()) {
        DrawSprite(sprite, dst, {.tint = tint});
        return;
    }
    SDL_Texture* tex = TextureOf(*sprite.image);
    if (!tex) return;
    const RectI& r = sprite.rect;
    const Insets& b = sprite.border;
    // Destination borders, shrunk together when the box is smaller than both borders.
    float l = b.left * borderScale, rt = b.right * borderScale, tp = b.top * borderScale, bt = b.bottom * borderScale;
    if (l + rt > dst.w && l + rt > 0) {
        const float k = dst.w / (l + rt);
        l *= k;
        rt *= k;
    }
    if (tp + bt > dst.h && tp + bt > 0) {
        const float k = dst.h / (tp + bt);
        tp *= k;
        bt *= k;
    }
    const int sx[4] = {r.x, r.x + b.left, r.x + r.w - b.right, r.x + r.w};
    const int sy[4] = {r.y, r.y + b.top, r.y + r.h - b.bottom, r.y + r.h};
    const float dx[4] = {dst.x, dst.x + l, dst.Right() - rt, dst.Right()};
    const float dy[4] = {dst.y, dst.y + tp, dst.Bottom() - bt, dst.Bottom()};
    const DrawOptions o{.tint = tint};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const RectI s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const RectF d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            CopyTexture(tex, sprite.image->textureOpaque_, s, d, o);
        }
}

void Renderer::FillRect(RectF rect, Color color) {
    if (color.a <= 0) return;
    ResolveClear();
    SetDrawColor(renderer_, color);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
    ++drawCalls_;
    SdlDrew();
}

void Renderer::DrawRect(RectF rect, Color color, float t) {
    ResolveClear();
    if (t <= 1.0f) {
        SetDrawColor(renderer_, color);
        const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderDrawRectF(renderer_, &r);
        ++drawCalls_;
        SdlDrew();
        return;
    }
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.Bottom() - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.Right() - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, Color color, float thickness) {
    ResolveClear();
    if (thickness <= 1.0f) {
        SetDrawColor(renderer_, color);
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
        ++drawCalls_;
        SdlDrew();
        return;
    }
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const float nx = -dy / len * thickness * 0.5f, ny = dx / len * thickness * 0.5f;
    const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, c, {0, 0}},
                             {{b.x + nx, b.y + ny}, c, {0, 0}},
                             {{b.x - nx, b.y - ny}, c, {0, 0}},
                             {{a.x - nx, a.y - ny}, c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    ++drawCalls_;
    SdlDrew();
}

const TextTexture* Renderer::Text(std::string_view text, const TextStyle& style) { return text_->Get(text, style); }

void Renderer::DrawTextTexture(const TextTexture& t, Vec2 topLeft, Color tint, float scale) {
    if (!t.texture) return;
    const RectF dst{topLeft.x - t.origin.x * scale, topLeft.y - t.origin.y * scale, t.width * scale, t.height * scale};
    CopyTexture(t.texture, false, {0, 0, t.width, t.height}, dst, {.tint = tint});
}

void Renderer::DrawText(std::string_view text, const TextStyle& style, RectF box, TextVAlign valign, Color tint) {
    const TextTexture* t = text_->Get(text, style);
    if (!t) return;
    float x = box.x, y = box.y;
    if (style.align == TextAlign::Centre) x = box.x + (box.w - t->size.x) * 0.5f;
    else if (style.align == TextAlign::Right) x = box.Right() - t->size.x;
    if (valign == TextVAlign::Middle) y = box.y + (box.h - t->size.y) * 0.5f;
    else if (valign == TextVAlign::Bottom) y = box.Bottom() - t->size.y;
    DrawTextTexture(*t, {std::round(x), std::round(y)}, tint);
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = ToSdl(clips_.back());
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::PushClip(RectF rect) {
    if (!clips_.empty()) {
        const RectF& o = clips_.back();
        const float x0 = std::max(o.x, rect.x), y0 = std::max(o.y, rect.y);
        const float x1 = std::min(o.Right(), rect.Right()), y1 = std::min(o.Bottom(), rect.Bottom());
        rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(rect);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

Image Renderer::ReadCanvas() {
    ResolveClear();
    Image out(kCanvasWidth, kCanvasHeight);
    if (surface_) {
        SDL_RenderFlush(renderer_);
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        if (copy) {
            SDL_LockSurface(copy);
            for (int y = 0; y < kCanvasHeight; ++y)
                std::copy_n(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(copy->pixels) + y * copy->pitch),
                            kCanvasWidth, &out.at(0, y));
            SDL_UnlockSurface(copy);
            SDL_FreeSurface(copy);
        }
    } else {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, canvas_);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kCanvasWidth * 4);
        SDL_SetRenderTarget(renderer_, previous);
    }
    // The canvas is opaque: whatever alpha the back end left, the picture is what a window shows.
    for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i) out.data()[i] |= 0xff000000u;
    return out;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    const Image canvas = ReadCanvas();
    const bool ok = canvas.SavePng(path);
    if (ok) Log::Write("Screenshot saved: " + path);
    return ok;
}

RectF Renderer::CanvasRectInWindow() const {
    if (!window_) return {0, 0, float(kCanvasWidth), float(kCanvasHeight)};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float scale = std::min(float(ww) / kCanvasWidth, float(wh) / kCanvasHeight);
    const float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
    return {(ww - w) * 0.5f, (wh - h) * 0.5f, w, h};
}

Vec2 Renderer::WindowToCanvas(Vec2 p) const {
    const RectF r = CanvasRectInWindow();
    return {(p.x - r.x) * kCanvasWidth / r.w, (p.y - r.y) * kCanvasHeight / r.h};
}

Vec2 Renderer::CanvasToWindow(Vec2 p) const {
    const RectF r = CanvasRectInWindow();
    return {r.x + p.x * r.w / kCanvasWidth, r.y + p.y * r.h / kCanvasHeight};
}

void Renderer::SetFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace pi
