#pragma once
// Draws every frame into one 1080 x 1920 canvas. Windowed: an SDL window (resizable,
// 540 x 960 by default) shows the canvas scaled and letterboxed (window_output.h).
// Offscreen: a memory surface, no video driver needed, so headless runs can save
// screenshots of exactly what a window would show; pictures are drawn into it by the
// software compositor (compositor.h), everything else by SDL's software renderer.
// Textures made from pictures live in a texture cache (texture_cache.h). All drawing
// is in canvas pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite.h"
#include "platform/render/text_cache.h"
#include "platform/render/text_style.h"
#include "platform/render/texture_registry.h"
#include "platform/render/window_output.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace pi {

class Compositor;
class TextureCache;

/// A picture as a frame asked for it (tools replay a frame's draw list elsewhere).
struct DrawRecord {
    const Image* image;
    RectI region;
    RectF dst;
    DrawOptions options;
};

class Renderer {
public:
    /// Opens a window and its renderer; null (and a log line) when no display can be had.
    static std::unique_ptr<Renderer> CreateWindowed(const WindowConfig& config = {});
    /// A software renderer drawing into memory; works without any video driver.
    static std::unique_ptr<Renderer> CreateOffscreen();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsWindowed() const { return window_ != nullptr; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_ ? window_->window() : nullptr; }

    /// Starts a frame: the canvas becomes the target and is cleared to `clear`.
    void BeginFrame(Color clear = {0, 0, 0, 1});
    /// Ends a frame: windowed, the canvas is shown letterboxed in the window; the text cache ages.
    void EndFrame();

    /// Draws the sprite's region stretched over `dst` (canvas pixels).
    void DrawSprite(const Sprite& sprite, RectF dst, const DrawOptions& options = {});
    /// Draws a sprite nine-sliced by its border (corners keep their size, scaled by `borderScale`).
    void DrawSliced(const Sprite& sprite, RectF dst, Color tint = Color::White(), float borderScale = 1.0f);
    /// Draws a picture whole over `dst` (for pictures that are not sprites).
    void DrawImage(const Image& image, RectF dst, const DrawOptions& options = {});
    /// Filled rectangle, alpha-blended.
    void FillRect(RectF rect, Color color);
    /// Rectangle outline `thickness` pixels wide, inside the rectangle.
    void DrawRect(RectF rect, Color color, float thickness = 1.0f);
    /// Straight line `thickness` pixels wide.
    void DrawLine(Vec2 a, Vec2 b, Color color, float thickness = 1.0f);

    /// The cached texture of a text (baked on first use); null for text with nothing to draw.
    const TextTexture* Text(std::string_view text, const TextStyle& style);
    /// Draws a text block aligned inside `box`: horizontally by the style's alignment,
    /// vertically by `valign`. A box of zero size anchors the block at its point.
    void DrawText(std::string_view text, const TextStyle& style, RectF box, TextVAlign valign = TextVAlign::Middle,
                  Color tint = Color::White());
    /// Draws a cached text texture with its text block's top-left at `topLeft`.
    void DrawTextTexture(const TextTexture& text, Vec2 topLeft, Color tint = Color::White(), float scale = 1.0f);

    /// Restricts drawing to `rect` (intersected with the current clip) until the matching PopClip.
    void PushClip(RectF rect);
    void PopClip();

    /// Writes the canvas as a 1080 x 1920 PNG; false (and a log line) on failure.
    bool SaveScreenshot(const std::string& path);
    /// A copy of the canvas as it is now.
    Image ReadCanvas();

    /// Window coordinates (as mouse and touch events give them) to canvas pixels.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    /// Canvas pixels to window coordinates.
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;
    /// Where the canvas sits in the window, in window coordinates (offscreen: the canvas itself).
    RectF CanvasRectInWindow() const;
    /// Switches the window between full screen and windowed.
    void SetFullscreen(bool on);

    TextCache& textCache() { return *text_; }
    /// Frames ended so far.
    std::uint64_t frameIndex() const { return frame_; }
    /// Draw calls made since BeginFrame.
    int drawCalls() const { return drawCalls_; }
    /// Textures made from pictures so far.
    std::size_t textureCount() const;
    /// Sized, mirrored and turned copies kept by the compositor.
    std::size_t scaledCopyCount() const;
    /// True when drawing runs on the CPU (offscreen, or a window without a real GPU).
    bool IsSoftware() const { return surface_ != nullptr; }
    /// While set, every picture drawn (sprites and whole pictures, before culling) is also
    /// appended to `into`; null stops. The pictures must outlive the list's use.
    void RecordDraws(std::vector<DrawRecord>* into) { record_ = into; }

private:
    friend void detail::ForgetImageTextures(std::uint64_t);
    Renderer();
    bool InitCommon();
    /// The canvas as a memory surface with SDL's software renderer on it (offscreen, or
    /// a window drawn on the CPU).
    bool MakeMemoryCanvas();
    void Forget(std::uint64_t imageId);
    void CopyTexture(SDL_Texture* tex, bool opaque, const RectI& src, RectF dst, const DrawOptions& o);
    void CopyImage(const Image& image, const RectI& region, RectF dst, const DrawOptions& o);
    void SdlDrew() { sdlPending_ = true; }
    void ResolveClear();
    void ApplyClip();
    /// Before the compositor writes pixels: the pending clear and SDL's queued draws go first.
    void BeforeCompositorWrite(bool coversCanvas);

    std::unique_ptr<WindowOutput> window_;
    SDL_Renderer* renderer_ = nullptr;  // the window's, or the offscreen canvas's software renderer
    SDL_Surface* surface_ = nullptr;    // memory canvas: offscreen, or a window drawn on the CPU
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Compositor> compositor_;  // with a memory canvas
    std::unique_ptr<TextCache> text_;
    bool sdlPending_ = false;
    // The clear is held back until something draws: a first picture that covers the
    // whole canvas makes it unnecessary.
    bool clearPending_ = false;
    Color clearColour_{0, 0, 0, 1};
    std::vector<RectF> clips_;
    std::vector<DrawRecord>* record_ = nullptr;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace pi
