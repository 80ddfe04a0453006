#include "platform/render/window_output.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/engine/log.h"

namespace pi {

RectF LetterboxRect(int ww, int wh) {
    const float scale = std::min(float(ww) / kCanvasWidth, float(wh) / kCanvasHeight);
    const float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
    return {(ww - w) * 0.5f, (wh - h) * 0.5f, w, h};
}

std::unique_ptr<WindowOutput> WindowOutput::Open(const WindowConfig& config) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Write(std::string("Renderer: no video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowOutput> out(new WindowOutput());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    out->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                    config.height, flags);
    if (!out->window_) {
        Log::Write(std::string("Renderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    out->renderer_ = SDL_CreateRenderer(out->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!out->renderer_)
        out->renderer_ = SDL_CreateRenderer(out->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!out->renderer_) {
        Log::Write(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(out->renderer_, &info) == 0) out->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The canvas is scaled into the window with linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    out->canvas_ =
        SDL_CreateTexture(out->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
    if (!out->canvas_) {
        Log::Write(std::string("Renderer: cannot create the canvas: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(out->canvas_, SDL_ScaleModeLinear);
    out->TargetCanvas();
    return out;
}

WindowOutput::~WindowOutput() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void WindowOutput::TargetCanvas() { SDL_SetRenderTarget(renderer_, canvas_); }

void WindowOutput::Present() {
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
    TargetCanvas();
}

Image WindowOutput::ReadCanvas() {
    Image out(kCanvasWidth, kCanvasHeight);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kCanvasWidth * 4);
    SDL_SetRenderTarget(renderer_, previous);
    return out;
}

RectF WindowOutput::CanvasRectInWindow() const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return LetterboxRect(ww, wh);
}

void WindowOutput::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

}  // namespace pi
