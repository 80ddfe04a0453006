/*
 * Converts points between world, viewport and canvas space in inverse pairs, reading the camera's
 * fields afresh on each call.
 */
#include "platform/render/camera.h"

namespace pi {

Camera& Camera::Main() {
    static Camera main;
    return main;
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    return {(w.x - Left()) / (2.0f * HalfWidth()), (w.y - Bottom()) / (2.0f * orthographicSize), w.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return {Left() + v.x * 2.0f * HalfWidth(), Bottom() + v.y * 2.0f * orthographicSize, v.z};
}

Vec2 Camera::WorldToCanvas(Vec2 w) const {
    const float ppu = PixelsPerUnit();
    // Canvas y runs down, so world y is subtracted: with the defaults, world (1, 1) lands at (732,
    // 768).
    return {kCanvasWidth * 0.5f + (w.x - position.x) * ppu, kCanvasHeight * 0.5f - (w.y - position.y) * ppu};
}

Vec2 Camera::CanvasToWorld(Vec2 c) const {
    const float ppu = PixelsPerUnit();
    return {position.x + (c.x - kCanvasWidth * 0.5f) / ppu, position.y - (c.y - kCanvasHeight * 0.5f) / ppu};
}

}  // namespace pi
