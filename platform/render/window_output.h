#pragma once
// The window a renderer shows its canvas in, scaled and letterboxed (bars of the
// backdrop colour) whatever the window's size or pixel density. Two ways to get the
// canvas there:
// - with a GPU: an SDL renderer draws into a 1080 x 1920 target texture, shown scaled;
// - on the CPU (no GPU renderer, or a GL that is itself a software rasteriser such as
//   llvmpipe): the canvas is a memory picture drawn like an offscreen one, scaled once
//   into the window's own surface and shown. One copy a frame, no GL.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/app_identity.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace pi {

/// How a window gets its pixels.
enum class WindowBackend {
    Auto,      ///< the GPU when there is a real one, else the CPU
    Software,  ///< always the CPU (a memory canvas shown in the window's surface)
    Gpu,       ///< always SDL's accelerated renderer, even on a software GL
};

struct WindowConfig {
    std::string title = CurrentAppIdentity().name;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    WindowBackend backend = WindowBackend::Auto;
};

class WindowOutput {
public:
    /// Opens the window and the way its pixels get there; null (and a log line) on failure.
    static std::unique_ptr<WindowOutput> Open(const WindowConfig& config);
    ~WindowOutput();
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;

    SDL_Window* window() const { return window_; }
    /// The GPU renderer drawing into the canvas texture; null when the canvas is in memory.
    SDL_Renderer* renderer() const { return renderer_; }
    /// True when the canvas is a memory picture (see PresentMemory).
    bool UsesMemoryCanvas() const { return renderer_ == nullptr; }

    /// GPU: makes the canvas texture the renderer's target.
    void TargetCanvas();
    /// GPU: shows the canvas texture letterboxed in the window.
    void Present();
    /// CPU: shows `canvas` (kCanvasWidth x kCanvasHeight, 32-bit) letterboxed in the window.
    void PresentMemory(SDL_Surface* canvas);
    /// GPU: the canvas's pixels as they are now.
    Image ReadCanvas();

    /// Where the canvas sits in the window, in window coordinates.
    RectF CanvasRectInWindow() const;
    void SetFullscreen(bool on);

private:
    WindowOutput() = default;
    bool OpenGpu(bool vsync, bool evenOnSoftwareGl);
    void PaceFrame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    SDL_Surface* scaled_ = nullptr;          // CPU: the canvas at its size in the window, when not a half
    std::vector<std::uint32_t> pagePixels_;  // CPU in a page: the canvas as the page's picture takes it
    bool vsync_ = false;
    std::uint64_t lastPresent_ = 0;  // CPU with vsync: performance counter at the last frame shown
};

/// Where a canvas of kCanvasWidth x kCanvasHeight sits, scaled to fit and centred, in a
/// window of `windowW` x `windowH`.
RectF LetterboxRect(int windowW, int windowH);

/// Writes `src` at half its size into `dst` at (x, y), each pixel the mean of a 2 x 2
/// block (both 32 bits a pixel, alpha ignored); clipped to `dst`.
void HalveInto(const SDL_Surface* src, SDL_Surface* dst, int x, int y);

/// Writes the pixels of `src` (32 bits a pixel, ARGB) into `dst` as a page's picture
/// takes them (bytes R, G, B, A: an ImageData), opaque, row after row with no gaps.
void CopyAsRgba(const SDL_Surface* src, std::uint32_t* dst);

/// True when a GL renderer string names a software rasteriser.
bool IsSoftwareGl(const std::string& glRenderer);

}  // namespace pi
