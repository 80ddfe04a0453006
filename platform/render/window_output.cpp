#include "platform/render/window_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/engine/log.h"

namespace pi {
namespace {

constexpr Uint8 kBackdrop[3] = {12, 10, 20};

// The GL renderer string of the current context, or empty.
std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so nothing here links to GL. It needs a current context, which SDL
    // leaves in place after creating a GL renderer.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* s = getString(0x1F01);  // GL_RENDERER
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// False when this machine plainly has no GPU: on Linux, no kernel graphics device. Then
// even trying GL is skipped, since loading a software GL costs tens of megabytes.
bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec);
#else
    return true;
#endif
}

#if defined(__EMSCRIPTEN__)
// The renderer a page's WebGL reports (WEBGL_debug_renderer_info), asked of a canvas of
// its own so the game's canvas keeps no context; "masked" or "no WebGL" otherwise.
EM_JS(void, PageWebGlRenderer, (char* out, int size), {
    let text = "no WebGL";
    try {
        const gl = document.createElement("canvas").getContext("webgl");
        const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        if (gl) text = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "masked";
        const lose = gl && gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
    } catch (e) {
        text = "no WebGL";
    }
    stringToUTF8(text, out, size);
});

// Puts `w` x `h` RGBA pixels at `pixels` in the page's canvas, which the page scales.
EM_JS(void, ShowInPage, (const void* pixels, int w, int h), {
    const c = Module.canvas;
    if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
    }
    const page = Module.pagePicture || (Module.pagePicture = {});
    if (!page.context) page.context = c.getContext("2d", {alpha: false});
    if (!page.context) return;  // the canvas already holds a WebGL context (a failed GPU start)
    // The picture looks straight at the game's memory; made again when the memory grows.
    if (!page.image || page.at !== pixels || page.image.data.buffer !== HEAPU8.buffer) {
        page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
        page.at = pixels;
    }
    page.context.putImageData(page.image, 0, 0);
});

// Chromium answers WebGL's checkFramebufferStatus with a round trip to its GPU process,
// and SDL asks it each time the canvas texture becomes the target again: every frame. A
// framebuffer found complete stays so until its attachments change or an attached
// texture gets new storage (or goes), so the answer is kept until one of those happens.
// (The texture's storage is watched on the bound texture of each unit.)
EM_JS(void, KeepFramebufferStatus, (), {
    const gl = typeof GLctx !== "undefined" ? GLctx : null;
    if (!gl || gl.keepsFramebufferStatus) return;
    gl.keepsFramebufferStatus = true;
    const complete = new Set(), attached = new Set(), textures = new Map();
    let bound = null, unit = gl.TEXTURE0;
    const after = (name, then) => {
        const call = gl[name];
        if (call) gl[name] = function(...args) { const r = call.apply(gl, args); then(args); return r; };
    };
    const forget = () => complete.clear();
    after("bindFramebuffer", (a) => { if (a[0] === gl.FRAMEBUFFER) bound = a[1]; });
    after("activeTexture", (a) => { unit = a[0]; });
    after("bindTexture", (a) => { if (a[0] === gl.TEXTURE_2D) textures.set(unit, a[1]); });
    // SDL attaches the canvas texture again each time it becomes the target: the same
    // texture at the same place changes nothing.
    const attachments = new Map();
    after("framebufferTexture2D", (a) => {
        const of = attachments.get(bound) || new Map(), was = of.get(a[1]);
        if (was && was[0] === a[2] && was[1] === a[3] && was[2] === a[4]) return;
        of.set(a[1], [a[2], a[3], a[4]]);
        attachments.set(bound, of);
        if (a[3]) attached.add(a[3]);
        forget();
    });
    for (const name of ["framebufferRenderbuffer", "renderbufferStorage", "deleteRenderbuffer"]) after(name, forget);
    after("deleteFramebuffer", (a) => { attachments.delete(a[0]); forget(); });
    after("deleteTexture", (a) => { if (attached.delete(a[0])) forget(); });
    for (const name of ["texImage2D", "texStorage2D"])
        after(name, (a) => { if (a[0] === gl.TEXTURE_2D && attached.has(textures.get(unit))) forget(); });
    const check = gl.checkFramebufferStatus;
    gl.checkFramebufferStatus = function(target) {
        if (target !== gl.FRAMEBUFFER || !bound) return check.call(gl, target);
        if (complete.has(bound)) return gl.FRAMEBUFFER_COMPLETE;
        const status = check.call(gl, target);
        if (status === gl.FRAMEBUFFER_COMPLETE) complete.add(bound);
        return status;
    };
});

// How a page draws when nothing is asked for: the CPU where the page has no WebGL or a
// software one (SwiftShader, when the browser has no usable GPU), as on the desktop. A
// page's WebGL names no renderer unless WEBGL_debug_renderer_info tells. SwiftShader
// rasterises WebGL's quads in the browser's GPU process on the same CPU: measured with the
// page's CPU slowed 4x, WebGL's frames came at 16.7 ms median while that process had cores
// to spare and at 50 ms when it had to share them (as on a phone, where every core is
// slow); the compositor's came at 16.7 ms either way.
WindowBackend PageBackend() {
    char name[256] = {};
    PageWebGlRenderer(name, int(sizeof name));
    const bool software = std::strcmp(name, "no WebGL") == 0 || IsSoftwareGl(name);
    Log::Write(std::string("Renderer: the page's WebGL is ") + name + (software ? "; drawing on the CPU" : ""));
    return software ? WindowBackend::Software : WindowBackend::Gpu;
}
#endif

}  // namespace

// The smaller of the two ratios makes the whole canvas fit. A 1080 x 1920 canvas in a 1080 x 1080
// window gets scale 0.5625, so it is 607.5 wide and starts at x = 236.25.
RectF LetterboxRect(int ww, int wh) {
    const float scale = std::min(float(ww) / kCanvasWidth, float(wh) / kCanvasHeight);
    const float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
    return {(ww - w) * 0.5f, (wh - h) * 0.5f, w, h};
}

bool IsSoftwareGl(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

void CopyAsRgba(const SDL_Surface* src, std::uint32_t* dst) {
    // In memory ARGB is the bytes B, G, R, A: blue and red swap places, alpha is full.
    const int w = src->w;
    for (int y = 0; y < src->h; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                               std::size_t(y) * src->pitch);
        std::uint32_t* d = dst + std::size_t(y) * w;
        int x = 0;
#if defined(__SSE2__)
        const __m128i keep = _mm_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm_set1_epi32(0xff),
                      opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
        for (; x + 4 <= w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i swapped =
                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low), _mm_slli_epi32(_mm_and_si128(p, low), 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                             _mm_or_si128(_mm_or_si128(_mm_and_si128(p, keep), swapped), opaque));
        }
#endif
        for (; x < w; ++x) {
            const std::uint32_t p = s[x];
            d[x] = (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16) | 0xff000000u;
        }
    }
}

void HalveInto(const SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    const int w = src->w / 2, h = src->h / 2;
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(w, dst->w - x), y1 = std::min(h, dst->h - y);
    for (int j = y0; j < y1; ++j) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                               std::size_t(2 * j) * src->pitch);
        const auto* b = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(a) + src->pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                   std::size_t(y + j) * dst->pitch) +
                  x;
        int i = x0;
#if defined(__SSE2__)
        for (; i + 4 <= x1; i += 4) {
            // Rows averaged, then neighbouring pixels: pavgb rounds each step up, as the
            // scalar tail below does.
            const __m128i r0 = _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 2 * i)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 2 * i)));
            const __m128i r1 = _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 2 * i + 4)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 2 * i + 4)));
            const __m128i even =
                _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(r0), _mm_castsi128_ps(r1), _MM_SHUFFLE(2, 0, 2, 0)));
            const __m128i odd =
                _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(r0), _mm_castsi128_ps(r1), _MM_SHUFFLE(3, 1, 3, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_avg_epu8(even, odd));
        }
#endif
        for (; i < x1; ++i) {
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const auto c = [&](std::uint32_t p) { return (p >> shift) & 0xffu; };
                const std::uint32_t top = (c(a[2 * i]) + c(b[2 * i]) + 1) / 2,
                                    bottom = (c(a[2 * i + 1]) + c(b[2 * i + 1]) + 1) / 2;
                out |= ((top + bottom + 1) / 2) << shift;
            }
            d[i] = out;
        }
    }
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
    out->vsync_ = config.vsync;
    // SDL's own render driver setting (SDL_RENDER_DRIVER) picks the way too: "software"
    // the CPU, any other driver that driver, even on a software GL.
    WindowBackend backend = config.backend;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (backend == WindowBackend::Auto && driver && *driver)
        backend = std::strcmp(driver, "software") == 0 ? WindowBackend::Software : WindowBackend::Gpu;
    if (backend == WindowBackend::Auto && !MayHaveGpu()) backend = WindowBackend::Software;
#if defined(__EMSCRIPTEN__)
    if (backend == WindowBackend::Auto) backend = PageBackend();
#endif
    if (backend != WindowBackend::Software && out->OpenGpu(config.vsync, backend == WindowBackend::Gpu)) return out;
#if defined(__EMSCRIPTEN__)
    // A page shows the canvas in its own picture (PresentMemory): no window surface.
    Log::Write("Renderer: drawing on the CPU");
    return out;
#endif
    // The window's own surface, shown through the windowing system's shared memory: no
    // GL (SDL would otherwise open a GL context to decide, loading a software GL's LLVM).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(out->window_)) {
        Log::Write(std::string("Renderer: cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    Log::Write("Renderer: drawing on the CPU");
    return out;
}

bool WindowOutput::OpenGpu(bool vsync, bool evenOnSoftwareGl) {
    const Uint32 present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | present);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    const bool isGl =
        SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0;
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (isGl && IsSoftwareGl(CurrentGlRenderer()));
    if (software && !evenOnSoftwareGl) {
        // A rasteriser on the CPU draws the canvas many times slower than the compositor does.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    // The canvas is scaled into the window with linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    canvas_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
    if (!canvas_) {
        Log::Write(std::string("Renderer: cannot create the canvas: ") + SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
#if defined(__EMSCRIPTEN__)
    KeepFramebufferStatus();
#endif
    TargetCanvas();
    return true;
}

// Textures go before their renderer and the renderer before its window, as SDL frees what depends
// on each.
WindowOutput::~WindowOutput() {
    if (scaled_) SDL_FreeSurface(scaled_);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void WindowOutput::TargetCanvas() {
    if (renderer_) SDL_SetRenderTarget(renderer_, canvas_);
}

void WindowOutput::Present() {
    if (!renderer_) return;
    // A null target means the window itself. The clip is lifted as well, since it would cut the
    // canvas copy.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBackdrop[0], kBackdrop[1], kBackdrop[2], 255);
    SDL_RenderClear(renderer_);
    const RectF inWindow = CanvasRectInWindow();
    // Window coordinates to output pixels (they differ on high-density displays).
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // On a display with two pixels per unit, a 540 x 960 window has a 1080 x 1920 output, so both
    // factors are 2.
    const float sx = float(ow) / std::max(1, ww), sy = float(oh) / std::max(1, wh);
    const SDL_FRect dst{inWindow.x * sx, inWindow.y * sy, inWindow.w * sx, inWindow.h * sy};
    SDL_RenderCopyF(renderer_, canvas_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    // Restores the canvas as target, so the next frame can start drawing without any setup.
    TargetCanvas();
}

void WindowOutput::PresentMemory(SDL_Surface* canvas) {
#if defined(__EMSCRIPTEN__)
    // The page's canvas takes the whole picture and the page scales it: one pass over
    // the pixels here, no scaling on the game's thread.
    pagePixels_.resize(std::size_t(canvas->w) * canvas->h);
    CopyAsRgba(canvas, pagePixels_.data());
    ShowInPage(pagePixels_.data(), canvas->w, canvas->h);
    return;
#endif
    SDL_Surface* out = SDL_GetWindowSurface(window_);  // valid until the window is resized
    if (!out || out->format->BytesPerPixel != 4) return;
    const RectF box = LetterboxRect(out->w, out->h);
    const SDL_Rect at{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                      static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
    const Uint32 backdrop = SDL_MapRGB(out->format, kBackdrop[0], kBackdrop[1], kBackdrop[2]);
    // The bars beside or above and below the canvas.
    const SDL_Rect bars[4] = {{0, 0, out->w, at.y},
                              {0, at.y + at.h, out->w, out->h - at.y - at.h},
                              {0, at.y, at.x, at.h},
                              {at.x + at.w, at.y, out->w - at.x - at.w, at.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, backdrop);
    SDL_LockSurface(out);
    if (at.w * 2 == kCanvasWidth && at.h * 2 == kCanvasHeight) {
        HalveInto(canvas, out, at.x, at.y);  // the default window: a quarter of the pixels, averaged
    } else if (at.w == kCanvasWidth && at.h == kCanvasHeight && out->format->format == canvas->format->format) {
        SDL_UnlockSurface(out);
        SDL_Rect dst = at;
        SDL_BlitSurface(canvas, nullptr, out, &dst);
        SDL_LockSurface(out);
    } else {
        if (!scaled_ || scaled_->w != at.w || scaled_->h != at.h) {
            if (scaled_) SDL_FreeSurface(scaled_);
            scaled_ = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, canvas->format->format);
        }
        SDL_UnlockSurface(out);
        if (scaled_ && SDL_SoftStretchLinear(canvas, nullptr, scaled_, nullptr) == 0) {
            SDL_Rect dst = at;
            SDL_BlitSurface(scaled_, nullptr, out, &dst);
        }
        SDL_LockSurface(out);
    }
    SDL_UnlockSurface(out);
    SDL_UpdateWindowSurface(window_);
    PaceFrame();
}

void WindowOutput::PaceFrame() {
    // A window surface is shown at once: with vsync asked for, frames are held to the
    // display's rate so the game does not spin.
    if (!vsync_) return;
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    // Waits out what is left of the period. At 60 Hz with a counter of 1,000,000 a second, the
    // period is 16666; after 10000 ticks, 6666 remain, which gives a delay of 6 ms. Rounding down
    // keeps the requested delay from exceeding the period.
    const Uint64 freq = SDL_GetPerformanceFrequency(), period = freq / static_cast<Uint64>(hz);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now - lastPresent_ < period) {
        SDL_Delay(static_cast<Uint32>((period - (now - lastPresent_)) * 1000 / freq));
    }
    // Read again after the delay, so the next period starts when this frame's wait ended.
    lastPresent_ = SDL_GetPerformanceCounter();
}

Image WindowOutput::ReadCanvas() {
    Image out(kCanvasWidth, kCanvasHeight);
    if (!renderer_) return out;
    // Pixels are read from the current target, so the canvas is set for the read and the caller's
    // target put back. Without a renderer the new picture is returned as created.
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

// Desktop fullscreen keeps the display's mode and resizes the window; the next frame picks up the
// new size.
void WindowOutput::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

}  // namespace pi
