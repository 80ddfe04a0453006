#pragma once
// Draws a sprite at its object's world position: tint, horizontal mirroring,
// sorting order, visibility. The object's scale, rotation and animation offsets apply.
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/visual.h"
#include "platform/render/drawable.h"
#include "platform/render/sprite.h"

namespace pi {

class SpriteRenderer final : public DrawableComponent, public AnimatedVisual {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

    /// The picture; an empty sprite draws nothing, one with a name only is baked when first drawn.
    Sprite sprite;
    /// Multiplies the picture on the 0..1 scale; channels above 1 are drawn as 1.
    Color color = Color::White();
    /// Mirrored left to right (a negative x scale mirrors too; both cancel).
    bool flipX = false;
    bool flipY = false;
    /// The same picture in more pixels (the same world size), drawn instead of `sprite` while
    /// the object is scaled `largeFromScale` times or more, so a grown object stays sharp.
    Sprite largeSprite;
    float largeFromScale = 2.0f;

    /// The canvas rectangle the sprite covers before rotation (for tests and picking).
    RectF CanvasRect(const Camera& camera) const;
    void Draw(Renderer& renderer, const Camera& camera) override;

    /// An animation's tint, multiplied into `color` when drawn.
    void SetAnimTint(Color tint) override { animTint_ = tint; }
    /// An animation frame: the catalogue sprite of that name replaces `sprite` ("" restores it).
    void SetAnimSprite(const std::string& spriteName) override;
    Color animTint() const { return animTint_; }

private:
    const Sprite& Shown() const;
    Color animTint_ = Color::White();
    const Sprite* animSprite_ = nullptr;  // owned by the catalogue, which keeps it for the process
};

}  // namespace pi
