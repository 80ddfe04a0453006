/*
 * Draws pictures, text, rectangles and lines into a fixed canvas, which is either a surface in
 * memory or the one an open window provides. With a memory surface two writers share it: a
 * compositor, tried first for images and sprites, and SDL's renderer, which takes what the
 * compositor declines. SDL queues its work, so BeforeCompositorWrite flushes that queue to keep
 * the two in call order. BeginFrame just notes the clear colour and ResolveClear carries it out
 * when first needed, so a frame runs BeginFrame, draws, EndFrame. Clips form a stack whose top
 * goes to both writers.
 */
#include "platform/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/compositor.h"
#include "platform/render/image_transform.h"
#include "platform/render/texture_cache.h"

namespace pi {
namespace {

// Raw pointers, not owned: InitCommon adds a renderer and its destructor takes it out, so an entry
// does not outlive its object.
std::vector<Renderer*>& LiveRenderers() {
    static std::vector<Renderer*> live;
    return live;
}

// Rounds outwards, so a partly covered pixel stays inside: x 10.2 with width 5.5 ends at 15.7 and
// becomes x 10, width 6. A negative size becomes 0.
SDL_Rect ToSdl(RectF r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.Right())), y1 = static_cast<int>(std::ceil(r.Bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Colour and blend mode are state kept by the SDL renderer, and ResolveClear overwrites both, so
// call this after ResolveClear and just before the draw.
void SetDrawColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

}  // namespace

namespace detail {
void ForgetImageTextures(std::uint64_t imageId) {
    for (Renderer* r : LiveRenderers()) r->Forget(imageId);
}
}  // namespace detail

Renderer::Renderer() = default;

// A window comes in two kinds: one shows a memory canvas made here, the other lends its own SDL
// renderer, which stays the window's. On a failure the unique_ptr runs the destructor over
// whatever was made so far.
std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowConfig& config) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = WindowOutput::Open(config);
    if (!r->window_) return nullptr;
    if (r->window_->UsesMemoryCanvas()) {
        if (!r->MakeMemoryCanvas()) return nullptr;
    } else {
        r->renderer_ = r->window_->renderer();
    }
    if (!r->InitCommon()) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen() {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->MakeMemoryCanvas() || !r->InitCommon()) return nullptr;
    return r;
}

bool Renderer::MakeMemoryCanvas() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Write(std::string("Renderer: cannot create the memory canvas: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Write(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Needs renderer_ set, and surface_ too when there is a memory canvas. The compositor writes
// straight into that surface, so a window with its own renderer gets none and draws its pictures
// from textures.
bool Renderer::InitCommon() {
    textures_ = std::make_unique<TextureCache>(renderer_);
    if (surface_) {
        compositor_ = std::make_unique<Compositor>(surface_, [this](bool covers) { BeforeCompositorWrite(covers); });
    }
    text_ = std::make_unique<TextCache>(renderer_);
    LiveRenderers().push_back(this);
    return true;
}

Renderer::~Renderer() {
    // Leaves the list first, so that ForgetImageTextures cannot reach a renderer whose caches are
    // already gone.
    auto& live = LiveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The caches were built on renderer_ and surface_, so they go before either is destroyed. The
    // window goes last, since renderer_ may belong to it.
    text_.reset();
    compositor_.reset();
    textures_.reset();
    if (surface_) {  // the memory canvas and its renderer are this renderer's own
        // Null here when MakeMemoryCanvas got its surface but no software renderer.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    window_.reset();
}

std::size_t Renderer::textureCount() const { return textures_->textureCount(); }

std::size_t Renderer::scaledCopyCount() const { return compositor_ ? compositor_->copyCount() : 0; }

// The callback given to the compositor, to run before it touches the surface. Without the flush,
// SDL draws still queued would land later, on top of pixels meant to cover them.
void Renderer::BeforeCompositorWrite(bool coversCanvas) {
    // A write over the whole canvas would hide the clear, so the clear is dropped rather than
    // done.
    if (coversCanvas) clearPending_ = false;
    ResolveClear();
    if (sdlPending_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
    }
    ++drawCalls_;
}

// Clips left over from the previous frame are discarded, so a missing PopClip does not carry into
// this one.
void Renderer::BeginFrame(Color clear) {
    if (window_) window_->TargetCanvas();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (compositor_) compositor_->SetClip(std::nullopt);
    clearColour_ = clear;
    clearPending_ = true;
    drawCalls_ = 0;
}

// Safe to call repeatedly: the flag is lowered on the first call and later ones return at once. It
// changes the SDL draw colour and blend mode, and lifts the clip until ApplyClip restores it.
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

// The clear is resolved here too, so a frame in which nothing was drawn still shows its colour.
void Renderer::EndFrame() {
    ResolveClear();
    // The surface is read directly by PresentMemory, so SDL's queued draws must have reached it by
    // then.
    if (surface_) SDL_RenderFlush(renderer_);
    if (window_) {
        if (surface_) window_->PresentMemory(surface_);
        else window_->Present();
    }
    text_->EndFrame();
    ++frame_;
    if (compositor_) compositor_->EndFrame(frame_);
}

void Renderer::Forget(std::uint64_t imageId) {
    textures_->Forget(imageId);
    if (compositor_) compositor_->Forget(imageId);
}

// The SDL path for sliced parts, text and pictures the compositor did not take. Culled or fully
// transparent draws return before ResolveClear and leave a pending clear pending.
void Renderer::CopyTexture(SDL_Texture* tex, bool opaque, const RectI& srcRect, RectF dst, const DrawOptions& o) {
    if (!tex || dst.w <= 0 || dst.h <= 0) return;
    // Cull what lies wholly outside the canvas (a rotated picture may reach out by its diagonal).
    const float reach = o.rotationDeg != 0 ? std::max(dst.w, dst.h) : 0.0f;
    if (dst.Right() + reach < 0 || dst.Bottom() + reach < 0 || dst.x - reach > kCanvasWidth ||
        dst.y - reach > kCanvasHeight)
        return;
    const Color t = Clamped(o.tint);
    if (t.a <= 0) return;
    const Uint8 a = ToByte(t.a);
    // Tint, alpha and blend mode stay on the texture, which later draws may share, so they are set
    // anew for each copy. Blending is skipped when neither the texture nor the tint lets anything
    // show through.
    SDL_SetTextureColorMod(tex, ToByte(t.r), ToByte(t.g), ToByte(t.b));
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, (opaque && a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The uv part is taken within the sprite's region: a region at x 10, 100 wide, with uv.x 0.25
    // and uv.w 0.5 gives x 35, width 50. At least one source pixel is kept, so a nearly empty fill
    // still has something to sample.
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
    // SDL takes the rotation centre in pixels from the destination's top-left, so the 0..1 pivot
    // is scaled by its size.
    const SDL_FPoint centre{dst.w * o.pivot.x, dst.h * o.pivot.y};
    const int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &d, o.rotationDeg, &centre, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::CopyImage(const Image& image, const RectI& region, RectF dst, const DrawOptions& o) {
    // Recorded before any culling, so the record also holds pictures that end up off the canvas.
    if (record_) record_->push_back({&image, region, dst, o});
    // A turned picture reaches past its rectangle (or stops short of it): what cannot reach
    // the canvas turned is not drawn at all (SDL would turn the whole picture only to clip
    // it away).
    const RectF reach = o.rotationDeg == 0 ? dst : TurnedReach(dst, o.pivot, o.rotationDeg);
    const auto touches = [](RectF r) {
        return r.Right() >= 0 && r.Bottom() >= 0 && r.x <= kCanvasWidth && r.y <= kCanvasHeight;
    };
    if (!touches(reach)) return;
    // The compositor is offered a picture only if its unturned rectangle touches the canvas too.
    // One that gets there just by turning goes to the texture path, as does one for which Draw
    // returns false.
    if (compositor_ && touches(dst) && compositor_->Draw(image, region, dst, o)) return;
    const TextureCache::Texture tex = textures_->Of(image);
    if (tex.texture) CopyTexture(tex.texture, tex.opaque, region, dst, o);
}

void Renderer::DrawSprite(const Sprite& sprite, RectF dst, const DrawOptions& options) {
    if (!sprite) return;
    CopyImage(*sprite.image, sprite.rect, dst, options);
}

void Renderer::DrawImage(const Image& image, RectF dst, const DrawOptions& options) {
    CopyImage(image, {0, 0, image.width(), image.height()}, dst, options);
}

// Without borders this is a plain sprite. Otherwise the compositor may draw the whole panel, and
// failing that up to nine pieces are copied from one texture.
void Renderer::DrawSliced(const Sprite& sprite, RectF dst, Color tint, float borderScale) {
    if (!sprite) return;
    if (sprite.border.IsZero()) {
        DrawSprite(sprite, dst, {.tint = tint});
        return;
    }
    if (compositor_ && compositor_->DrawPanel(*sprite.image, sprite.rect, sprite.border, dst, tint, borderScale))
        return;
    const TextureCache::Texture tex = textures_->Of(*sprite.image);
    if (!tex.texture) return;
    SlicePart parts[9];
    const int n = NineSliceParts(sprite.rect, sprite.border, dst, borderScale, parts);
    const DrawOptions o{.tint = tint};
    for (int k = 0; k < n; ++k) CopyTexture(tex.texture, tex.opaque, parts[k].src, parts[k].dst, o);
}

void Renderer::FillRect(RectF rect, Color color) {
    if (color.a <= 0) return;
    // Must come before SetDrawColor, or the clear's own colour and blend mode would be used for
    // the rectangle.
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
    // The sides stop short of the top and bottom bars, so a translucent colour is not laid twice
    // at the corners: for a height of 50 and t 4 they are 42 tall.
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
    // Half the thickness along the line's normal: from (0,0) to (10,0) with thickness 4 it is
    // (0,2), so the quad spans y -2 to 2. A zero length has no normal and returned above.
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
    // The texture can start before the text itself, by `origin`. With origin (4,6) and scale 2,
    // text placed at (100,200) has its texture at (92,188).
    const RectF dst{topLeft.x - t.origin.x * scale, topLeft.y - t.origin.y * scale, t.width * scale, t.height * scale};
    CopyTexture(t.texture, false, {0, 0, t.width, t.height}, dst, {.tint = tint});
}

// Aligns by the text's measured size, not the texture's, then rounds to whole pixels: text 121
// wide centred in a box at x 100, width 300, falls at 189.5 and is drawn at 190. Left and top need
// no shift.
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
        if (compositor_) compositor_->SetClip(std::nullopt);
        return;
    }
    // One rounded rectangle serves both SDL and the compositor, so both cut at the same pixels.
    const SDL_Rect r = ToSdl(clips_.back());
    SDL_RenderSetClipRect(renderer_, &r);
    if (compositor_) compositor_->SetClip(RectI{r.x, r.y, r.w, r.h});
}

// Stores the overlap with the clip below it, so the top entry alone is enough for ApplyClip.
// {80,50,100,100} pushed over {0,0,100,100} becomes {80,50,20,50}; rectangles that do not meet
// give size 0.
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

// Usable in the middle of a frame: the pending clear and SDL's queued draws are carried out before
// the pixels are read.
Image Renderer::ReadCanvas() {
    ResolveClear();
    Image out(kCanvasWidth, kCanvasHeight);
    if (surface_) {
        SDL_RenderFlush(renderer_);
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        if (copy) {
            SDL_LockSurface(copy);
            // Copied row by row, since a surface's pitch may be larger than the width times 4
            // bytes.
            for (int y = 0; y < kCanvasHeight; ++y)
                std::copy_n(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(copy->pixels) +
                                                                   y * copy->pitch),
                            kCanvasWidth, &out.at(0, y));
            SDL_UnlockSurface(copy);
            SDL_FreeSurface(copy);
        }
    } else {
        out = window_->ReadCanvas();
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

// Without a window the rectangle is the canvas itself, which makes both conversions below leave
// points unchanged.
RectF Renderer::CanvasRectInWindow() const {
    if (!window_) return {0, 0, float(kCanvasWidth), float(kCanvasHeight)};
    return window_->CanvasRectInWindow();
}

// With the canvas shown at x 100, 540 wide, window x 370 gives (370 - 100) * 1080 / 540 = 540.
// Points beside the canvas are not clamped: window x 50 gives -100.
Vec2 Renderer::WindowToCanvas(Vec2 p) const {
    const RectF r = CanvasRectInWindow();
    return {(p.x - r.x) * kCanvasWidth / r.w, (p.y - r.y) * kCanvasHeight / r.h};
}

Vec2 Renderer::CanvasToWindow(Vec2 p) const {
    const RectF r = CanvasRectInWindow();
    return {r.x + p.x * r.w / kCanvasWidth, r.y + p.y * r.h / kCanvasHeight};
}

void Renderer::SetFullscreen(bool on) {
    if (window_) window_->SetFullscreen(on);
}

}  // namespace pi
