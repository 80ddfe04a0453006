/*
 * Layers pictures and shapes into sprite images. A shadow is painted into an empty, larger picture
 * before the picture itself goes on top, and emoji come from one cache shared by the whole
 * process.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/render/art.h"
#include "platform/render/font.h"

namespace pi::art {

const Image& EmojiImage(std::string_view glyph) {
    // Entries are never removed and map nodes don't move, so a returned reference stays valid as
    // more glyphs are added.
    static std::map<std::string, Image, std::less<>> cache;
    if (auto it = cache.find(glyph); it != cache.end()) return it->second;
    return cache.emplace(std::string(glyph), EmojiFont::Render(glyph)).first->second;
}

void DrawEmoji(Painter& p, std::string_view glyph, Vec2 centre, float height, const ImageDraw& opts) {
    p.DrawImageCentred(EmojiImage(glyph), centre, height, opts);
}

void DropShadow(Image& target, const Image& shape, Vec2 offset, int blur, Color colour) {
    Image sil(target.width(), target.height());
    Painter(sil).DrawMask(shape, static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
                          Paint::Solid(colour));
    // This blends over whatever the target already holds, so the shadow must go in before the
    // picture that casts it.
    Painter(target).Blit(blur > 0 ? Blurred(sil, blur) : sil, 0, 0);
}

Image WithShadow(const Image& img, int margin, Vec2 offset, int blur, Color colour) {
    Image out(img.width() + 2 * margin, img.height() + 2 * margin);
    DropShadow(out, img, {margin + offset.x, margin + offset.y}, blur, colour);
    Painter(out).Blit(img, margin, margin);
    return out;
}

void Sparkle(Painter& p, Vec2 c, float r, Color colour) {
    Vec2 pts[8];
    for (int i = 0; i < 8; ++i) {
        // Points sit 45 degrees apart, starting straight up (y runs down); with r = 10 the tips
        // reach 10 and the notches 2.8.
        const float ang = i * std::numbers::pi_v<float> / 4.0f - std::numbers::pi_v<float> / 2.0f;
        const float rad = (i % 2 == 0) ? r : r * 0.28f;
        pts[i] = {c.x + std::cos(ang) * rad, c.y + std::sin(ang) * rad};
    }
    p.FillPolygon(pts, Paint::Radial(Color::White(), colour, c, r * 0.9f));
}

Sprite Make(Image img, const std::string& name, Vec2 pivot, float ppu) {
    return Sprite::FromImage(std::move(img), name, ppu, pivot);
}

}  // namespace pi::art
