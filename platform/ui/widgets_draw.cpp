// How each widget looks. Sprites come from the catalogue, text from the renderer's
// cache, so a widget that does not change costs lookups only.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

// The rectangle of a picture of `pixelSize` fitted inside `box`, centred.
RectF Fit(Vec2 pixelSize, RectF box) {
    // A picture without a size has no proportions to keep and would divide by zero below, so it
    // takes the whole box.
    if (pixelSize.x <= 0 || pixelSize.y <= 0) return box;
    // The smaller ratio makes both sides fit: a 50 x 50 picture in a 200 x 100 box is scaled by 2
    // and sits 50 pixels in from the left.
    const float s = std::min(box.w / pixelSize.x, box.h / pixelSize.y);
    const float w = pixelSize.x * s, h = pixelSize.y * s;
    return {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}

// A button pressed or greyed changes the picture on its object.
Color ButtonTintOn(const GameObject& g) {
    if (const Button* b = g.GetComponent<Button>()) return b->StateTint();
    // White leaves the colour it is multiplied with unchanged.
    return Color::White();
}

}  // namespace

RectF UiImage::ContentRect() const {
    RectF box = rect();
    if (sprite.empty()) return box;
    const Sprite& s = SpriteCatalogue::Instance().Get(sprite);
    if (!s) return box;
    const Insets& pad = s.padding;
    // Sliced pictures keep their corners at sprite size; others scale as a whole.
    float sx = 1, sy = 1;
    // The same choice as in Draw, so the content area matches the picture drawn: a fill method
    // turns slicing off there too.
    if (s.border.IsZero() || fillMethod != FillMethod::None) {
        if (preserveAspect) box = Fit(s.PixelSize(), box);
        // Padding is given in sprite pixels, so a left padding of 10 on a picture drawn at twice
        // its width takes 20.
        sx = box.w / std::max(1.0f, s.PixelSize().x);
        sy = box.h / std::max(1.0f, s.PixelSize().y);
    }
    // Padding larger than the box gives an empty area, not a negative size.
    return {box.x + pad.left * sx, box.y + pad.top * sy, std::max(0.0f, box.w - (pad.left + pad.right) * sx),
            std::max(0.0f, box.h - (pad.top + pad.bottom) * sy)};
}

void UiImage::Draw(Renderer& r, const Camera&) {
    const Color tint = Mul(Mul(color, animTint()), ButtonTintOn(gameObject()));
    if (tint.a <= 0.0f) return;
    RectF box = rect();
    // An animation's sprite takes the place of the widget's own while one is set.
    const std::string& name = animSprite().empty() ? sprite : animSprite();
    if (name.empty()) {
        r.FillRect(box, tint);
        return;
    }
    const Sprite& s = SpriteCatalogue::Instance().Get(name);
    if (!s) return;
    if (!s.border.IsZero() && fillMethod == FillMethod::None) {
        r.DrawSliced(s, box, tint);
        return;
    }
    // Fitting comes before the fill, so fillAmount is a share of the fitted picture and not of the
    // widget's rectangle.
    if (preserveAspect) box = Fit(s.PixelSize(), box);
    DrawOptions o;
    o.tint = tint;
    o.flipX = flipX;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        if (fill <= 0) return;
        // The box and the texture area shrink by the same share, which crops the picture instead
        // of squeezing it.
        box.w *= fill;
        o.uv = {0, 0, fill, 1};
    } else if (fillMethod == FillMethod::Vertical) {
        if (fill <= 0) return;
        const float h = box.h * fill;
        // With a fill of 0.25 and a height of 200, the box keeps its lowest 50 pixels and uv its
        // last quarter.
        box.y += box.h - h;  // fills from the bottom up
        box.h = h;
        o.uv = {0, 1 - fill, 1, fill};
    }
    r.DrawSprite(s, box, o);
}

namespace {

// The next size tried when a text does not fit its box.
int ShrinkStep(int size) { return size - std::max(1, size / 16); }

int SmallestSize(const TextStyle& style, float minShrink) {
    return std::max(1, static_cast<int>(std::ceil(style.size * std::clamp(minShrink, 0.0f, 1.0f))));
}

// A wrap width that breaks no line lays the text out as no wrap width does: dropping it
// keeps the text's texture one cache entry while an animation resizes its box.
void DropWrapThatBreaksNothing(std::string_view text, TextStyle& s) {
    if (s.wrapWidth <= 0) return;
    TextStyle whole = s;
    whole.wrapWidth = 0;
    if (MeasureText(text, whole).x <= s.wrapWidth) s = whole;
}

}  // namespace

const Text::Fit& Text::Fitted() const {
    const RectF box = rect();
    const Vec2 boxSize{box.w, box.h};
    if (fit_.text == text_ && fit_.style == style && fit_.box.x == boxSize.x && fit_.box.y == boxSize.y &&
        fit_.wrap == wrap && fit_.minShrink == minShrink)
        return fit_;
    fit_.text = text_;
    fit_.style = style;
    fit_.box = boxSize;
    fit_.wrap = wrap;
    fit_.minShrink = minShrink;
    fit_.drawn = FitTo(text_, boxSize, &fit_.block);
    return fit_;
}

TextStyle Text::FitTo(std::string_view text, Vec2 boxSize, Vec2* block) const {
    TextStyle s = style;
    if (wrap && style.wrapWidth == 0) s.wrapWidth = std::max(1, static_cast<int>(boxSize.x));
    const int floor = SmallestSize(style, minShrink);
    Vec2 measured = MeasureText(text, s);
    // Two pixels of slack: a block that fits to the pixel is drawn as it is.
    while ((measured.x > boxSize.x + 2 || measured.y > boxSize.y + 2) && s.size > floor) {
        s.size = std::max(floor, ShrinkStep(s.size));
        measured = MeasureText(text, s);
    }
    DropWrapThatBreaksNothing(text, s);
    if (block) *block = measured;
    return s;
}

const TextStyle& Text::DrawnStyle() const { return Fitted().drawn; }

void Text::Prepare(Renderer* renderer) const {
    if (text_.empty() && laterTexts.empty()) return;
    if (!text_.empty()) MeasureText("0123456789", Fitted().drawn);
    if (!renderer) return;
    const RectF box = rect();
    TextCache& cache = renderer->textCache();
    // Hidden for now (a result panel's captions), the text as it is is baked too; a shown
    // one is baked by the scene's first frame.
    if (!text_.empty() && !gameObject().activeInHierarchy()) cache.Keep(text_, Fitted().drawn);
    for (const std::string& later : laterTexts)
        if (!later.empty()) cache.Keep(later, FitTo(later, {box.w, box.h}));
    if (!bakeEverySize || text_.empty()) return;
    // Scaled up from small, the box fits each size of the shrinking steps in turn, the
    // lines whole once they fit (a box so small that they wrap shows for a frame or so).
    TextStyle s = style;
    s.wrapWidth = 0;
    for (const int floor = SmallestSize(style, minShrink);; s.size = std::max(floor, ShrinkStep(s.size))) {
        cache.Keep(text_, s);
        if (s.size <= floor) break;
    }
}

RectF Text::DrawnBounds() const {
    if (text_.empty()) return {};
    const RectF box = rect();
    const Fit& f = Fitted();
    float x = box.x, y = box.y;
    // A block wider than the box gives a negative offset and sticks out evenly: 220 in a box of
    // 200 starts 10 pixels to the left.
    if (f.drawn.align == TextAlign::Centre) x = box.x + (box.w - f.block.x) * 0.5f;
    else if (f.drawn.align == TextAlign::Right) x = box.Right() - f.block.x;
    if (valign == TextVAlign::Middle) y = box.y + (box.h - f.block.y) * 0.5f;
    else if (valign == TextVAlign::Bottom) y = box.Bottom() - f.block.y;
    return {x, y, f.block.x, f.block.y};
}

void Text::Draw(Renderer& r, const Camera&) {
    if (text_.empty()) return;
    const Color tint = animTint();
    if (tint.a <= 0.0f) return;
    r.DrawText(text_, DrawnStyle(), rect(), valign, tint);
}

Color Button::StateTint() const {
    // Tested before pressed_, so a button disabled while held turns grey at once.
    if (!interactable) return {0.62f, 0.62f, 0.62f, 1};
    if (pressed_) return {0.78f, 0.78f, 0.78f, 1};
    return Color::White();
}

void Button::Draw(Renderer& r, const Camera&) {
    // UiImage::Draw already multiplies StateTint in through ButtonTintOn; drawing here as well
    // would add a second picture.
    if (gameObject().GetComponent<UiImage>()) return;  // the image shows the state
    const Sprite& s = SpriteCatalogue::Instance().Get(pressed_ ? "ui:button_yellow_pressed" : "ui:button_yellow");
    r.DrawSliced(s, rect(), Mul(StateTint(), animTint()));
}

void Slider::Draw(Renderer& r, const Camera&) {
    const RectF box = rect();
    const Color tint = animTint();
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    r.DrawSliced(cat.Get("ui:bar_back"), box, tint);
    const float v = Normalized();
    // Without this return, the minimum width below would show a stub of fill for an empty bar.
    if (v <= 0) return;
    // Keep the rounded ends whole: never draw the fill narrower than its height.
    const float inset = box.h * 0.12f;
    RectF fill{box.x + inset, box.y + inset, (box.w - 2 * inset) * v, box.h - 2 * inset};
    // A bar of 400 x 50 has an inset of 6 and an inner area of 388 x 38. At 5% the fill would be
    // 19.4 wide and is widened to 38; the inner min keeps a bar narrower than its height from
    // overflowing.
    fill.w = std::max(fill.w, std::min(fill.h, box.w - 2 * inset));
    r.DrawSliced(cat.Get("ui:bar_fill_" + fillColour), fill, tint);
}

void Joystick::Draw(Renderer& r, const Camera&) {
    const RectF box = rect();
    const Color tint = animTint();
    SpriteCatalogue& cat = SpriteCatalogue::Instance();
    r.DrawSprite(cat.Get("ui:joystick_base"), box, DrawOptions{.tint = tint});
    const float value = Horizontal();
    const float knob = box.h * 0.52f;
    const Vec2 c = box.Centre();
    const float x = c.x + value * box.w * 0.3f;
    r.DrawSprite(cat.Get("ui:joystick_knob"), {x - knob * 0.5f, c.y - knob * 0.5f, knob, knob},
                 DrawOptions{.tint = tint});
}

}  // namespace pi
