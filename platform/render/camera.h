#pragma once
// The orthographic game camera: half-height 5 world units over the 1080 x 1920
// canvas (192 pixels per unit), world (0,0) at the canvas centre, world y up.
// Viewport coordinates run 0..1 across the screen with y 0 at the bottom.
#include "platform/engine/math.h"
#include "platform/render/render_types.h"

namespace pi {

class Camera {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    /// World point shown at the canvas centre.
    Vec2 position{0, 0};

    /// The game's main camera (one per process; its fields may be changed).
    static Camera& Main();

    /// Canvas pixels per world unit (192 with the defaults).
    float PixelsPerUnit() const { return kCanvasHeight / (2.0f * orthographicSize); }
    /// Half the visible width in world units (2.8125 with the defaults).
    float HalfWidth() const { return orthographicSize * kCanvasWidth / float(kCanvasHeight); }
    /// Visible world rectangle: x from -HalfWidth to HalfWidth around position, and so on.
    float Left() const { return position.x - HalfWidth(); }
    float Right() const { return position.x + HalfWidth(); }
    float Bottom() const { return position.y - orthographicSize; }
    float Top() const { return position.y + orthographicSize; }

    /// World point to viewport (0..1 across, y 0 at the bottom); z is kept.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// Viewport point to world; z is kept.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// World point to canvas pixels (y down).
    Vec2 WorldToCanvas(Vec2 world) const;
    /// Canvas pixels to a world point.
    Vec2 CanvasToWorld(Vec2 canvas) const;
    /// A length in world units to canvas pixels.
    float WorldToCanvasLength(float units) const { return units * PixelsPerUnit(); }
};

}  // namespace pi
