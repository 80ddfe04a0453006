#pragma once
// The window a renderer shows its canvas in: an SDL window and renderer drawing into
// a 1080 x 1920 target texture, shown scaled and letterboxed (bars of the backdrop
// colour) whatever the window's size or pixel density.
#include <memory>
#include <string>

#include "platform/render/image.h"
#include "platform/render/render_types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace pi {

struct WindowConfig {
    std::string title = "Poop Island";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
};

class WindowOutput {
public:
    /// Opens the window, its renderer and the canvas texture; null (and a log line) on failure.
    static std::unique_ptr<WindowOutput> Open(const WindowConfig& config);
    ~WindowOutput();
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// True when the window's renderer draws on the CPU.
    bool IsSoftware() const { return software_; }

    /// Makes the canvas texture the renderer's target.
    void TargetCanvas();
    /// Shows the canvas letterboxed in the window.
    void Present();
    /// The canvas's pixels as they are now.
    Image ReadCanvas();

    /// Where the canvas sits in the window, in window coordinates.
    RectF CanvasRectInWindow() const;
    void SetFullscreen(bool on);

private:
    WindowOutput() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    bool software_ = false;
};

/// Where a canvas of kCanvasWidth x kCanvasHeight sits, scaled to fit and centred, in a
/// window of `windowW` x `windowH`.
RectF LetterboxRect(int windowW, int windowH);

}  // namespace pi
