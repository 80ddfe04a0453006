#pragma once
// The engine's drawing phase: each frame the registered drawables are drawn into the
// canvas in layer order (background, world sprites, UI canvas, overlays), within a
// layer by order and then registration. With a window it draws and presents every
// frame; headless (no renderer, or an offscreen one) it draws only when asked,
// for screenshots.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/renderer.h"

namespace pi {

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    /// Draws after every other system.
    int Priority() const override { return 1000; }
    /// Draws and presents the frame when the renderer has a window (or `renderEveryFrame` is set).
    void Render() override;

    /// Uses `renderer` (not owned; null draws nothing). Replaces an owned one.
    void SetRenderer(Renderer* renderer);
    /// Opens a window and uses it (owned); null when no display can be had.
    Renderer* CreateWindowRenderer(const WindowConfig& config = {});
    /// Makes an offscreen renderer and uses it (owned).
    Renderer* CreateOffscreenRenderer();
    /// The renderer in use, or null.
    Renderer* renderer() const { return renderer_; }

    /// Draws the current frame into the canvas now (an offscreen renderer is made if none is set).
    void RenderNow();
    /// Draws the current frame and writes it as a 1080 x 1920 PNG; false on failure.
    bool SaveScreenshot(const std::string& path);

    /// Adds a drawable; called by Drawable::RegisterDrawable.
    void Register(Drawable& drawable);
    /// Removes a drawable; called by Drawable::UnregisterDrawable.
    void Unregister(Drawable& drawable);
    std::size_t drawableCount() const { return drawables_.size(); }
    /// Drawables drawn by the last frame.
    int lastDrawnCount() const { return lastDrawn_; }

    /// The camera world drawables are seen through (the main camera by default).
    Camera* camera = &Camera::Main();
    /// Canvas rectangle the World layer is drawn within: the live WorldClipArea's, or the whole canvas.
    std::optional<RectF> WorldClip() const;
    /// Colour the canvas is cleared to before the background.
    Color clearColor = Hex(0x1b2a3a);
    /// Also draw every frame on an offscreen renderer (benchmarks, recordings).
    bool renderEveryFrame = false;

private:
    friend class WorldClipArea;
    void DrawFrame();
    class WorldClipArea* clipArea_ = nullptr;

    Engine& engine_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> owned_;
    std::vector<Drawable*> drawables_;
    std::vector<Drawable*> sorted_;
    std::uint64_t nextSequence_ = 0;
    int lastDrawn_ = 0;
};

/// While this component lives, world sprites are drawn only inside `rect` (canvas pixels):
/// a play field between a scene's bars keeps what falls or flies in it off the bars.
class WorldClipArea : public Component {
public:
    RectF rect{0, 0, 1080, 1920};
    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace pi
