#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/render/art.h"
#include "platform/render/font.h"

namespace pi::art {

const Image& EmojiImage(std::string_view glyph) {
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
    Painter(target).Blit(blur > 0 ? Blurred(sil, blur) : sil, 0, 0);
}

Image WithShadow(const Image& img, int margin, Vec2 offset, int blur, Color colour) {
    Image out(img.width() + 2 * margin, img.height() + 2 * margin);
    DropShadow(out, img, {margin + offset.x, margin + offset.y}, blur, colour);
    Painter(out).Blit(img, margin, margin);
    return out;
}

Image WithOutline(const Image& img, int width, Color colour) {
    const int w = img.width() + 2 * width, h = img.height() + 2 * width;
    Image mask(w, h);
    // Dilate the alpha by a disc of `width` pixels, with a soft last pixel.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -width; dy <= width && best < 1.0f; ++dy)
                for (int dx = -width; dx <= width; ++dx) {
                    const float d = std::sqrt(float(dx * dx + dy * dy));
                    if (d > width + 0.5f) continue;
                    const int sx = x - width + dx, sy = y - width + dy;
                    if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
                    const float a = (img.at(sx, sy) >> 24) / 255.0f * std::clamp(width + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, a);
                }
            const auto a = static_cast<std::uint32_t>(best * 255.0f + 0.5f);
            mask.at(x, y) = a << 24;
        }
    Image out(w, h);
    Painter p(out);
    p.DrawMask(mask, 0, 0, Paint::Solid(colour));
    p.Blit(img, width, width);
    return out;
}

void Sparkle(Painter& p, Vec2 c, float r, Color colour) {
    Vec2 pts[8];
    for (int i = 0; i < 8; ++i) {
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
