#pragma once
// Anything the RenderSystem draws each frame: world sprites, UI widgets, overlays.
// Drawables register with the RenderSystem when attached and unregister when
// detached, so nothing scans the objects each frame.
#include <cstddef>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace pi {

class Renderer;
class Camera;
class RenderSystem;
class Transform;

/// Drawn in this order; within a layer by order (lower first), then by registration.
enum class RenderLayer : int {
    Background = 0,  ///< the stage picture behind everything
    World = 1,       ///< world-space sprites (y up, world units)
    Canvas = 2,      ///< the UI canvas (canvas pixels)
    Overlay = 3,     ///< dialogs and full-screen advertisements above the UI
};

class Drawable {
public:
    virtual ~Drawable();
    virtual RenderLayer layer() const = 0;
    virtual int order() const = 0;
    /// False skips the draw this frame (hidden, or its object inactive).
    virtual bool ShouldDraw() const = 0;
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

    /// True while registered with a RenderSystem.
    bool registered() const { return system_ != nullptr; }

protected:
    Drawable() = default;
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;
    /// Registers with the current engine's RenderSystem (creating it if needed).
    void RegisterDrawable();
    /// Leaves the RenderSystem; safe to call when not registered.
    void UnregisterDrawable();

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    std::uint64_t sequence_ = 0;
};

/// A component that draws: registers on attach, unregisters on detach, and draws only
/// while `visible` and its object is active in the hierarchy.
class DrawableComponent : public Component, public Drawable {
public:
    RenderLayer renderLayer = RenderLayer::World;
    int sortingOrder = 0;
    bool visible = true;

    RenderLayer layer() const override { return renderLayer; }
    int order() const override { return sortingOrder; }
    bool ShouldDraw() const override;
    void OnAttach() override { RegisterDrawable(); }
    void OnDetach() override { UnregisterDrawable(); }
};

/// Where an object is drawn: position, scale and rotation with the animation offsets
/// and scales of it and its parents applied.
struct VisualPose {
    Vec3 position{};
    Vec3 scale = Vec3::One();
    float rotationDeg = 0;  ///< counter-clockwise, world convention
};
/// The pose of `t` as drawn.
VisualPose VisualPoseOf(const Transform& t);

}  // namespace pi
