#pragma once
// Helpers for drawing sprite recipes: emoji pictures, shadows, outlines and sparkles.
#include <string>
#include <string_view>

#include "platform/render/image.h"
#include "platform/render/painter.h"
#include "platform/render/sprite.h"

namespace pi::art {

/// A raw emoji picture for baking (rendered once, shared).
const Image& EmojiImage(std::string_view glyph);
/// Draws a glyph centred on `centre`, `height` pixels tall.
void DrawEmoji(Painter& p, std::string_view glyph, Vec2 centre, float height, const ImageDraw& opts = {});
/// A soft shadow of `shape` under it: the shape's alpha blurred, coloured and offset.
void DropShadow(Image& target, const Image& shape, Vec2 offset, int blur, Color colour);
/// `img` with a soft shadow composed under it (the picture grows by `margin` on each side).
Image WithShadow(const Image& img, int margin, Vec2 offset, int blur, Color colour);
/// `img` with an outline of `width` pixels around its painted pixels.
Image WithOutline(const Image& img, int width, Color colour);
/// A four-pointed sparkle star.
void Sparkle(Painter& p, Vec2 centre, float radius, Color colour);
/// A sprite of the whole picture with the given pivot.
Sprite Make(Image img, const std::string& name, Vec2 pivot = {0.5f, 0.5f}, float ppu = kSpritePixelsPerUnit);

}  // namespace pi::art
