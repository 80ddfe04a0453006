// User-interface pieces: panels, pill and round buttons (with pressed looks), bars,
// the joystick, circles, rings, gradients, check marks, a banner ribbon.
#include <cmath>
#include <numbers>

#include "content/art/art_groups.h"

namespace pi::art {
namespace {

// One colour family. `light` to `base` shades a face from top to bottom, while `dark` paints the
// lip of a button and the low stripe of a bar. Copies of this struct share the `name` pointer, so
// it must point to text that outlives them, such as the literals below.
struct ButtonColours {
    const char* name;
    Color light, base, dark;
};

// AddUiSprites turns a row into five sprites, and `name` becomes the end of their catalogue names.
// A new row therefore adds a full set, and renaming one breaks lookups by the old name.
constexpr ButtonColours kButtonColours[] = {
    {"yellow", Hex(0xFFE066), Hex(0xFFB800), Hex(0xC27C00)}, {"green", Hex(0x8CE99A), Hex(0x2FB344), Hex(0x1B7A2C)},
    {"blue", Hex(0x74C0FC), Hex(0x1C8CF0), Hex(0x0F5CAB)},   {"red", Hex(0xFF8787), Hex(0xF03E3E), Hex(0xA61E1E)},
    {"orange", Hex(0xFFC078), Hex(0xFD7E14), Hex(0xB35306)}, {"purple", Hex(0xD0BFFF), Hex(0x845EF7), Hex(0x5230B8)},
    {"grey", Hex(0xDEE2E6), Hex(0x9AA3AB), Hex(0x5F676E)},
};

const Color kInk = Hex(0x2B1A0E, 0.9f);

// The face moves down over a lip that stays put, so both looks share one image size and one bottom
// edge. Released, the body spans y 7 to 143 and the lip ends at 157, which leaves 14 px of lip
// showing. Pressed, the body shifts by 14 - 4 = 10 px and 4 px of lip remain.
Sprite PillButton(const ButtonColours& c, bool pressed) {
    constexpr int W = 380, H = 164;
    constexpr float depth = 14, outline = 5, r = 62;
    Image img(W, H);
    Painter p(img);
    const float press = pressed ? depth - 4 : 0;
    // The extra 2 px beyond the outline keep the ink off the image edge. The height gives up
    // `depth`, so the lip below still fits: 164 - 14 - 14 = 136.
    const RectF body{outline + 2, outline + 2 + press, W - 2 * (outline + 2), H - 2 * (outline + 2) - depth};
    const RectF lip{body.x, outline + 2 + depth, body.w, body.h};
    // Ink outline around the body and its lip, then the lip, the body and its gloss.
    p.FillRoundRect({lip.x - outline, body.y - outline, lip.w + 2 * outline, lip.Bottom() - body.y + 2 * outline},
                    r + outline, Paint::Solid(kInk));
    p.FillRoundRect(lip, r, Paint::Solid(c.dark));
    const Color top = pressed ? Lerp(c.light, c.base, 0.45f) : c.light;
    {
        // The body on its own layer so its shading stays inside its rounded ends.
        Image layer(W, H);
        Painter bp(layer);
        // The shading strip is a plain rectangle, and Atop paints only where the layer is already
        // covered, so the strip is cut to the rounded body. Drawn straight onto `img`, it would
        // also land on the lip and the ink, which are covered there too.
        bp.FillRoundRect(body, r, Paint::Vertical(top, c.base, body.y + 6, body.Bottom() - 8));
        bp.blend = Blend::Atop;
        bp.FillRect({body.x, body.Bottom() - 14, body.w, 14}, Paint::Solid(WithAlpha(c.dark, 0.30f)));
        p.Blit(layer, 0, 0);
    }
    // The gloss has a corner radius of half its own height, which makes it a full pill. It is
    // placed relative to `body`, so it sinks with the face, and it is fainter when pressed.
    p.FillRoundRect({body.x + 22, body.y + 9, body.w - 44, body.h * 0.40f}, body.h * 0.2f,
                    Paint::Vertical(WithAlpha(Color::White(), pressed ? 0.35f : 0.6f), WithAlpha(Color::White(), 0.05f),
                                    body.y + 9, body.y + 9 + body.h * 0.4f));
    p.FillEllipse({body.x + 44, body.y + 26}, {13, 8}, Paint::Solid(WithAlpha(Color::White(), 0.85f)), -20);
    Sprite s = Make(std::move(img), "");
    // The side borders are 62 + 5 + 4 = 71 px. The outline starts at x 2 and its corner radius is
    // 67, so the curve ends at 69, inside the border. The top border follows the body, 43 px
    // released and 53 pressed, so text or layout must not assume that both looks have equal
    // borders.
    s.border = {int(r + outline + 4), int(body.y + 36), int(r + outline + 4), int(H - lip.Bottom() + depth + 34)};
    return s;
}

// Same idea as PillButton, but with circles: the image is 12 px taller than wide to hold the lip.
// The face centre moves from y 88 to 96 when pressed, and the lip centre stays at 100. The ink
// outline does not move, so the pressed face sinks inside it.
Sprite RoundButton(const ButtonColours& c, bool pressed) {
    constexpr int S = 176;
    constexpr float depth = 12, outline = 5;
    Image img(S, S + int(depth));
    Painter p(img);
    const float press = pressed ? depth - 4 : 0;
    const float rad = S * 0.5f - outline - 2;
    const Vec2 centre{S * 0.5f, S * 0.5f + press};
    const Vec2 lipC{S * 0.5f, S * 0.5f + depth};
    p.FillCircle({S * 0.5f, S * 0.5f}, rad + outline, Paint::Solid(kInk));
    p.FillCircle(lipC, rad + outline, Paint::Solid(kInk));
    // The two ink circles are 12 px apart, and this rectangle fills the slight waist between their
    // widest points, giving straight sides. The lip colour gets the same treatment below.
    p.FillRect({S * 0.5f - rad - outline, S * 0.5f, 2 * (rad + outline), depth}, Paint::Solid(kInk));
    p.FillCircle(lipC, rad, Paint::Solid(c.dark));
    p.FillRect({S * 0.5f - rad, S * 0.5f, 2 * rad, depth}, Paint::Solid(c.dark));
    const Color top = pressed ? Lerp(c.light, c.base, 0.45f) : c.light;
    p.FillCircle(centre, rad, Paint::Vertical(top, c.base, centre.y - rad, centre.y + rad * 0.8f));
    p.FillEllipse({centre.x, centre.y - rad * 0.45f}, {rad * 0.68f, rad * 0.38f},
                  Paint::Vertical(WithAlpha(Color::White(), pressed ? 0.35f : 0.6f), WithAlpha(Color::White(), 0.04f),
                                  centre.y - rad * 0.85f, centre.y - rad * 0.1f));
    p.FillEllipse({centre.x - rad * 0.5f, centre.y - rad * 0.5f}, {9, 6},
                  Paint::Solid(WithAlpha(Color::White(), 0.85f)), -35);
    // Pivot y counts up from the bottom edge: 1 - 88 / 188 is about 0.53, the centre of the
    // released face. The pressed look uses the same value, so swapping the sprites keeps the
    // button in place and only the face drops by 8 px.
    return Make(std::move(img), "", {0.5f, 1.0f - (S * 0.5f) / (S + depth)});
}

// The panel is drawn on its own image first, because the shadow is made from its finished outline
// and has to lie beneath it. The 24 px margin `M` around the panel gives the shadow room, and it
// stays empty when `shadow` is false, so panels of both kinds have the same geometry.
Sprite Panel(Color fillTop, Color fillBottom, Color border, Color innerLine, float borderWidth, bool shadow) {
    constexpr int W = 420, H = 420, M = 24;
    constexpr float r = 46;
    Image shape(W, H);
    Painter p(shape);
    const RectF outer{M, M, W - 2 * M, H - 2 * M};
    // This fills the whole panel, not just a frame. An opaque fill hides it inside the border, but
    // a see-through fill lets it shine through, so `border` also affects the inner tone of such a
    // panel.
    p.FillRoundRect(outer, r, Paint::Solid(border));
    const RectF inner{outer.x + borderWidth, outer.y + borderWidth, outer.w - 2 * borderWidth,
                      outer.h - 2 * borderWidth};
    p.FillRoundRect(inner, r - borderWidth, Paint::Vertical(fillTop, fillBottom, inner.y, inner.Bottom()));
    p.StrokeRoundRect({inner.x + 6, inner.y + 6, inner.w - 12, inner.h - 12}, r - borderWidth - 6, 3,
                      Paint::Solid(innerLine));
    Image img(W, H);
    if (shadow) DropShadow(img, shape, {0, 10}, 9, Hex(0x000000, 0.38f));
    Painter(img).Blit(shape, 0, 0);
    Sprite s = Make(std::move(img), "");
    // The corner curve ends 24 + 46 = 70 px in, so 84 px borders hold it whole. The bottom takes 6
    // px more because the shadow is shifted downwards.
    s.border = {M + 60, M + 60, M + 60, M + 66};
    const int frame = M + static_cast<int>(borderWidth);  // text stays off the frame
    s.padding = {frame, frame, frame, frame};
    return s;
}

// Draws either the trough or the filling of a bar at one common size, so the two line up when laid
// over each other. With `back` set the three colours are ignored, and the caller may pass empty
// ones.
Sprite Bar(bool back, Color light, Color base, Color dark) {
    constexpr int W = 400, H = 60;
    Image img(W, H);
    Painter p(img);
    if (back) {
        p.FillRoundRect({0, 0, W, H}, H * 0.5f, Paint::Solid(Hex(0x1E120A, 0.85f)));
        p.FillRoundRect({4, 4, W - 8, H - 8}, H * 0.5f - 4,
                        Paint::Vertical(Hex(0x120A05, 0.9f), Hex(0x3A281A, 0.9f), 4, H - 4));
        p.FillRoundRect({10, 6, W - 20, 8}, 4, Paint::Solid(Hex(0x000000, 0.35f)));
    } else {
        p.FillRoundRect({0, 0, W, H}, H * 0.5f, Paint::Vertical(light, base, 2, H * 0.75f));
        p.FillRoundRect({4, H * 0.62f, W - 8, H * 0.3f}, H * 0.15f, Paint::Solid(WithAlpha(dark, 0.5f)));
        p.FillRoundRect(
            {14, 6, W - 28, H * 0.3f}, H * 0.15f,
            Paint::Vertical(WithAlpha(Color::White(), 0.65f), WithAlpha(Color::White(), 0.1f), 6, 6 + H * 0.3f));
    }
    Sprite s = Make(std::move(img), "");
    // The half-round ends have a radius of 30 px, and side borders of 32 px keep them from being
    // stretched. Above and below, 28 px each leave a 4 px middle row.
    s.border = {H / 2 + 2, H / 2 - 2, H / 2 + 2, H / 2 - 2};
    return s;
}

// The tick's points are fractions of `size`, so it scales as a whole, while `width` is in pixels
// and has to be chosen to match. With size 80 around (75, 75) it runs from (41.4, 76.6) down to
// (65.4, 100.6) and up to (111, 47.8).
void CheckStroke(Painter& p, Vec2 c, float size, float width, const Paint& paint) {
    const Vec2 pts[3] = {{c.x - size * 0.42f, c.y + size * 0.02f},
                         {c.x - size * 0.12f, c.y + size * 0.32f},
                         {c.x + size * 0.45f, c.y - size * 0.34f}};
    p.StrokePolyline(pts, width, paint);
}

Sprite JoystickBase() {
    constexpr int S = 380;
    Image img(S, S);
    Painter p(img);
    const Vec2 c{S * 0.5f, S * 0.5f};
    p.FillCircle(c, 180, Paint::Radial(Hex(0x0B1A2E, 0.30f), Hex(0x0B1A2E, 0.55f), c, 180));
    p.FillRing(c, 182, 172, Paint::Solid(WithAlpha(Color::White(), 0.75f)));
    p.FillRing(c, 128, 122, Paint::Solid(WithAlpha(Color::White(), 0.22f)));
    // Chevrons: the stick moves left and right.
    for (int side : {-1, 1}) {
        // Multiplying by `side` mirrors the shape, so both tips point outwards: the left one sits
        // at 50 - 12 = 38, the right one at 330 + 12 = 342.
        const float x = c.x + side * 140.0f;
        const Vec2 pts[3] = {{x - side * 16.0f, c.y - 30}, {x + side * 12.0f, c.y}, {x - side * 16.0f, c.y + 30}};
        p.StrokePolyline(pts, 12, Paint::Solid(WithAlpha(Color::White(), 0.85f)));
    }
    return Make(std::move(img), "");
}

Sprite JoystickKnob() {
    constexpr int S = 200;
    Image img(S, S);
    Painter p(img);
    // The knob sits 4 px above the middle because its shadow falls 8 px below it.
    const Vec2 c{S * 0.5f, S * 0.5f - 4};
    // Only a silhouette for the shadow; it is never drawn itself. The shadow must go into `img`
    // before the knob is painted, or it would cover the knob.
    Image shape(S, S);
    Painter(shape).FillCircle(c, 82, Paint::Solid(Color::White()));
    DropShadow(img, shape, {0, 8}, 8, Hex(0x000000, 0.4f));
    p.FillCircle(c, 84, Paint::Solid(kInk));
    p.FillCircle(c, 79, Paint::Vertical(Hex(0xFFFFFF), Hex(0xA5D8FF), c.y - 79, c.y + 79));
    p.FillCircle({c.x, c.y + 6}, 58, Paint::Vertical(Hex(0x74C0FC), Hex(0x1C7ED6), c.y - 52, c.y + 64));
    p.FillEllipse(
        {c.x, c.y - 26}, {40, 20},
        Paint::Vertical(WithAlpha(Color::White(), 0.7f), WithAlpha(Color::White(), 0.05f), c.y - 46, c.y - 6));
    return Make(std::move(img), "");
}

// Painted from back to front: tails, folds, then the band, which hides the inner ends of the
// tails. The band runs from x 140 to 820 and the tails reach in to 200 and 760, so no gap opens
// between them.
Sprite Banner(Color light, Color base, Color dark) {
    constexpr int W = 960, H = 240;
    Image img(W, H);
    Painter p(img);
    const float bandTop = 40, bandH = 130;
    // Folded tails behind the band, notched at their outer ends.
    for (int side : {-1, 1}) {
        const float x0 = side < 0 ? 10.0f : W - 10.0f;
        const float x1 = side < 0 ? 200.0f : W - 200.0f;
        // Gives +1 on the left and -1 on the right, so one set of offsets serves both tails. The
        // notch, for instance, lands at 10 + 70 = 80 and at 950 - 70 = 880.
        const float in = -side;  // towards the middle of the ribbon
        const Vec2 tail[5] = {{x1, bandTop + 40},
                              {x0, bandTop + 40},
                              {x0 + in * 70.0f, bandTop + 40 + bandH * 0.5f},
                              {x0, bandTop + 40 + bandH},
                              {x1, bandTop + 40 + bandH}};
        p.FillPolygon(tail, Paint::Solid(kInk));
        // Inset by 7 px above and below to leave an ink rim. The `x1` side has no inset, since the
        // band covers that end.
        const Vec2 inner[5] = {{x1, bandTop + 47},
                               {x0 + in * 8.0f, bandTop + 47},
                               {x0 + in * 80.0f, bandTop + 40 + bandH * 0.5f},
                               {x0 + in * 8.0f, bandTop + 33 + bandH},
                               {x1, bandTop + 33 + bandH}};
        p.FillPolygon(inner, Paint::Vertical(base, dark, bandTop + 40, bandTop + 40 + bandH));
        const float fx = side < 0 ? 150.0f : W - 150.0f;
        const Vec2 fold[3] = {
            {fx, bandTop + bandH}, {fx + side * 50.0f, bandTop + bandH}, {fx + side * 50.0f, bandTop + bandH + 40}};
        p.FillPolygon(fold, Paint::Solid(Lerp(dark, Hex(0x000000), 0.35f)));
    }
    const RectF band{140, bandTop, W - 280, bandH};
    p.FillRoundRect({band.x - 6, band.y - 6, band.w + 12, band.h + 12}, 18, Paint::Solid(kInk));
    p.FillRoundRect(band, 14, Paint::Vertical(light, base, band.y, band.Bottom()));
    p.FillRect({band.x, band.y + 10, band.w, 6}, Paint::Solid(Hex(0xFFE8A3, 0.9f)));
    p.FillRect({band.x, band.Bottom() - 16, band.w, 6}, Paint::Solid(Hex(0xFFE8A3, 0.9f)));
    p.FillRoundRect(
        {band.x + 20, band.y + 20, band.w - 40, band.h * 0.28f}, 10,
        Paint::Vertical(WithAlpha(Color::White(), 0.4f), WithAlpha(Color::White(), 0.0f), band.y + 20, band.y + 60));
    Sprite s = Make(std::move(img), "");
    // The band's edges sit in the borders, so its margins keep their size at any height.
    s.border = {240, 60, 240, 76};
    // Content starts a little inside the band: 10 px from its ends, which begin at x 140, and 6 px
    // from its top at 40 and its bottom at 170.
    s.padding = {150, 46, 150, 76};  // the band, without the tails
    return s;
}

}  // namespace

// Registers a drawing recipe under each name. The recipes share no state and build their image
// from scratch, so their order here does not matter, but the name strings are what the rest of the
// game looks them up by.
void AddUiSprites(SpriteCatalogue& cat) {
    for (const ButtonColours& c : kButtonColours) {
        const std::string n = c.name;
        // The colours are captured by value, so a recipe can run after this loop has ended.
        cat.Add("ui:button_" + n, [c] { return PillButton(c, false); });
        cat.Add("ui:button_" + n + "_pressed", [c] { return PillButton(c, true); });
        cat.Add("ui:round_" + n, [c] { return RoundButton(c, false); });
        cat.Add("ui:round_" + n + "_pressed", [c] { return RoundButton(c, true); });
        cat.Add("ui:bar_fill_" + n, [c] { return Bar(false, c.light, c.base, c.dark); });
    }
    cat.Add("ui:bar_back", [] { return Bar(true, {}, {}, {}); });
    cat.Add("ui:panel",
            [] { return Panel(Hex(0xFFF9EA), Hex(0xFFE7B8), Hex(0x7A4A22), Hex(0xFFFFFF, 0.7f), 11, true); });
    cat.Add("ui:panel_wood",
            [] { return Panel(Hex(0xC98B4F), Hex(0x9C6232), Hex(0x4E2C12), Hex(0xE8B27A, 0.6f), 11, true); });
    // No shadow here, as it would show through the see-through fill and darken it.
    cat.Add("ui:panel_dark", [] {
        return Panel(Hex(0x10223D, 0.80f), Hex(0x0A1528, 0.86f), Hex(0xFFFFFF, 0.32f), Hex(0xFFFFFF, 0.08f), 5, false);
    });
    // For panels that must hide what is under them (the pause, the settings): texts under a
    // see-through panel show through and read as a muddle.
    cat.Add("ui:panel_dark_solid",
            [] { return Panel(Hex(0x10223D), Hex(0x0A1528), Hex(0xFFFFFF, 0.32f), Hex(0xFFFFFF, 0.08f), 5, false); });
    // The 60 px borders hold the corners, which end at 6 + 38 = 44, and also the whole gloss,
    // which spans y 20 to 60, so a taller slot does not stretch it.
    cat.Add("ui:slot", [] {
        constexpr int S = 200;
        Image img(S, S);
        Painter p(img);
        p.FillRoundRect({6, 10, S - 12, S - 12}, 38, Paint::Solid(Hex(0x000000, 0.25f)));
        p.FillRoundRect({6, 4, S - 12, S - 12}, 38, Paint::Solid(kInk));
        p.FillRoundRect({12, 10, S - 24, S - 24}, 32, Paint::Vertical(Hex(0xFFFFFF), Hex(0xE3E8EF), 10, S - 14));
        p.FillRoundRect({22, 20, S - 44, 40}, 20,
                        Paint::Vertical(WithAlpha(Color::White(), 0.9f), WithAlpha(Color::White(), 0.0f), 20, 60));
        Sprite s = Make(std::move(img), "");
        s.border = {60, 60, 60, 60};
        return s;
    });
    cat.Add("ui:joystick_base", [] { return JoystickBase(); });
    cat.Add("ui:joystick_knob", [] { return JoystickKnob(); });
    cat.Add("ui:white", [] {
        Image img(8, 8);
        Painter(img).Fill(Paint::Solid(Color::White()));
        return Make(std::move(img), "");
    });
    cat.Add("ui:circle", [] {
        Image img(128, 128);
        Painter(img).FillCircle({64, 64}, 62, Paint::Solid(Color::White()));
        return Make(std::move(img), "");
    });
    cat.Add("ui:ring", [] {
        Image img(128, 128);
        Painter(img).FillRing({64, 64}, 62, 50, Paint::Solid(Color::White()));
        return Make(std::move(img), "");
    });
    cat.Add("ui:outline", [] {
        Image img(200, 200);
        Painter(img).StrokeRoundRect({6, 6, 188, 188}, 40, 8, Paint::Solid(Color::White()));
        Sprite s = Make(std::move(img), "");
        s.border = {56, 56, 56, 56};
        return s;
    });
    cat.Add("ui:check", [] {
        constexpr int S = 150;
        Image img(S, S);
        Painter p(img);
        const Vec2 c{S * 0.5f, S * 0.5f};
        p.FillCircle({c.x, c.y + 5}, 66, Paint::Solid(Hex(0x000000, 0.3f)));
        p.FillCircle(c, 66, Paint::Solid(kInk));
        p.FillCircle(c, 60, Paint::Vertical(Hex(0x8CE99A), Hex(0x2B8A3E), c.y - 60, c.y + 60));
        p.FillEllipse({c.x, c.y - 30}, {40, 20}, Paint::Solid(WithAlpha(Color::White(), 0.3f)));
        // Slightly wider and 4 px lower than the white tick painted over it, so it shows as a dark
        // edge beneath.
        CheckStroke(p, {c.x, c.y + 4}, 80, 24, Paint::Solid(Hex(0x1B5E20, 0.6f)));
        CheckStroke(p, c, 80, 20, Paint::Solid(Color::White()));
        return Make(std::move(img), "");
    });
    cat.Add("ui:checkmark", [] {
        Image img(128, 128);
        Painter p(img);
        CheckStroke(p, {64, 64}, 110, 24, Paint::Solid(Color::White()));
        return Make(std::move(img), "");
    });
    cat.Add("ui:banner", [] { return Banner(Hex(0xFF6B6B), Hex(0xE03131), Hex(0x8F1B1B)); });
    cat.Add("ui:banner_gold", [] { return Banner(Hex(0xFFE066), Hex(0xF59F00), Hex(0xA36200)); });
    cat.Add("ui:banner_blue", [] { return Banner(Hex(0x74C0FC), Hex(0x1C7ED6), Hex(0x0B4A8A)); });
    // The colour changes only from top to bottom, so 16 columns are enough to stretch to any
    // width.
    cat.Add("ui:fade_bottom", [] {
        Image img(16, 256);
        Painter(img).Fill(Paint::Vertical(Hex(0x000000, 0.0f), Hex(0x000000, 0.75f), 0, 256));
        return Make(std::move(img), "");
    });
    cat.Add("ui:fade_top", [] {
        Image img(16, 256);
        Painter(img).Fill(Paint::Vertical(Hex(0x000000, 0.75f), Hex(0x000000, 0.0f), 0, 256));
        return Make(std::move(img), "");
    });
    // The corners lie about 275 px from the centre, within the radius of 300, so the darkening is
    // still growing there and stays just under 0.55.
    cat.Add("ui:vignette", [] {
        Image img(270, 480);
        Painter(img).Fill(Paint::Radial(Hex(0x000000, 0.0f), Hex(0x000000, 0.55f), {135, 240}, 300));
        return Make(std::move(img), "");
    });
    cat.Add("ui:shadow", [] {
        Image img(256, 96);
        Painter p(img);
        // Must be set before the fill, which uses it for the blurred edge. The ellipse stops 28 px
        // short of the sides to leave that edge room.
        p.softness = 28;
        p.FillEllipse({128, 48}, {100, 26}, Paint::Solid(Hex(0x000000, 0.5f)));
        return Make(std::move(img), "");
    });
    // The gradient ends at the disc's own radius, so the glow is fully clear at its rim and shows
    // no hard edge.
    cat.Add("ui:glow", [] {
        Image img(256, 256);
        Painter(img).FillCircle(
            {128, 128}, 127,
            Paint::Radial(WithAlpha(Color::White(), 0.9f), WithAlpha(Color::White(), 0.0f), {128, 128}, 127));
        return Make(std::move(img), "");
    });
    cat.Add("ui:sparkle", [] {
        Image img(128, 128);
        Painter p(img);
        Sparkle(p, {64, 64}, 60, Hex(0xFFF3BF));
        return Make(std::move(img), "");
    });
}

}  // namespace pi::art
