/*
 * Picks the picture an object shows, works out the canvas rectangle it covers and hands both to
 * the renderer. An animation frame wins over the large sprite, which wins over the plain one. Draw
 * takes its rectangle from CanvasRect, so what is drawn and what is picked agree.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_catalogue.h"

namespace pi {

void SpriteRenderer::SetAnimSprite(const std::string& spriteName) {
    animSprite_ = spriteName.empty() ? nullptr : &SpriteCatalogue::Instance().Get(spriteName);
}

const Sprite& SpriteRenderer::Shown() const {
    if (animSprite_) return *animSprite_;
    // The absolute value lets mirrored objects qualify: with a threshold of 2, an x scale of -2.5
    // shows the large sprite. The y scale plays no part.
    const bool large = (largeSprite.image || !largeSprite.name.empty()) &&
                       std::abs(VisualPoseOf(transform()).scale.x) >= largeFromScale;
    const Sprite& s = large ? largeSprite : sprite;
    if (!s.image && !s.name.empty()) return SpriteCatalogue::Instance().Get(s.name);
    return s;
}

RectF SpriteRenderer::CanvasRect(const Camera& camera) const {
    const Sprite& shown = Shown();
    if (!shown) return {};
    const VisualPose pose = VisualPoseOf(transform());
    const float ppu = camera.PixelsPerUnit();
    const Vec2 size = shown.WorldSize();
    const float w = size.x * std::abs(pose.scale.x) * ppu, h = size.y * std::abs(pose.scale.y) * ppu;
    const Vec2 at = camera.WorldToCanvas({pose.position.x, pose.position.y});
    // The pivot sits on the position; pivot y counts from the bottom, canvas y from the top.
    const float px = (pose.scale.x < 0) != flipX ? 1.0f - shown.pivot.x : shown.pivot.x;
    const float py = (pose.scale.y < 0) != flipY ? shown.pivot.y : 1.0f - shown.pivot.y;
    // With pivot (0.25, 0), size 100 by 80 and the position at (200, 300), the rectangle starts at
    // (175, 220); mirrored in x it starts at x 125.
    return {at.x - px * w, at.y - py * h, w, h};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    const Sprite& shown = Shown();
    if (!shown) return;
    const VisualPose pose = VisualPoseOf(transform());
    const RectF dst = CanvasRect(camera);
    if (dst.w <= 0 || dst.h <= 0) return;
    DrawOptions o;
    o.tint = Mul(color, animTint_);
    if (o.tint.a <= 0.0f) return;
    o.flipX = (pose.scale.x < 0) != flipX;
    o.flipY = (pose.scale.y < 0) != flipY;
    o.rotationDeg = -pose.rotationDeg;  // world turns counter-clockwise, the canvas clockwise
    const Vec2 at = camera.WorldToCanvas({pose.position.x, pose.position.y});
    // Worked back from the rectangle as fractions of its size, so the flips are already in it; the
    // size test above keeps zero out of the divisions.
    o.pivot = {(at.x - dst.x) / dst.w, (at.y - dst.y) / dst.h};
    renderer.DrawSprite(shown, dst, o);
}

}  // namespace pi
