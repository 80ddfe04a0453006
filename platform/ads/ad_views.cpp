/*
 * Builds the object trees that draw a banner or a full-screen ad, and keeps a rewarded ad's
 * countdown up to date. Each builder puts a root at a canvas position, with y growing downwards,
 * and hangs children on it at offsets from its centre. Sorting orders count up from the root's, so
 * text lies over its badge or button and everything lies over the backdrop. BuildFullScreenView
 * returns references to the parts that change later, and SetCountdown works through those alone.
 */
#include "platform/ads/ad_views.h"

#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/render_types.h"

namespace pi {
namespace {

constexpr Color kMarkYellow = Hex(0xffcc00);
constexpr Color kInk = Hex(0x333333);

GameObject& Child(World& world, GameObject& parent, const char* name, Vec2 local) {
    GameObject& g = world.CreateObject(name, &parent);
    g.transform().SetLocalPosition({local.x, local.y, 0});
    return g;
}

template <class W>
W& AddWidget(GameObject& g, Vec2 size, int order) {
    W& w = g.AddComponent<W>();
    // The order is absolute within the Overlay layer, not relative to the parent, so callers add
    // their own step above the base order.
    w.size = size;
    w.renderLayer = RenderLayer::Overlay;
    w.sortingOrder = order;
    return w;
}

UiImage& Rect(GameObject& g, Vec2 size, int order, Color color) {
    UiImage& img = AddWidget<UiImage>(g, size, order);
    img.color = color;
    return img;
}

Text& Label(GameObject& g, Vec2 size, int order, std::string text, TextStyle style) {
    Text& t = AddWidget<Text>(g, size, order);
    t.style = style;
    t.SetText(std::move(text));
    return t;
}

TextStyle Style(FontFace face, int size, Color color, TextAlign align = TextAlign::Centre) {
    TextStyle s;
    s.face = face;
    s.size = size;
    s.color = color;
    s.align = align;
    return s;
}

// The yellow "AD · 광고" badge.
void AdMark(World& world, GameObject& parent, Vec2 local, Vec2 size, int textSize, int order) {
    GameObject& badge = Child(world, parent, "AdMark", local);
    Rect(badge, size, order, kMarkYellow);
    Label(badge, size, order + 1, kAdMark, Style(FontFace::Title, textSize, kInk));
}

std::string CountdownLine(int secondsLeft) {
    if (secondsLeft <= 0) return "보상 획득! (Reward earned!)";
    const std::string n = std::to_string(secondsLeft);
    return "보상까지 " + n + "초 (Reward in " + n + " s)";
}

}  // namespace

GameObject& BuildBannerView(World& world, const AdCreative& creative, AdSize size, AdPosition position) {
    // The classic 320 x 50 size at three canvas units per dp gives 960 x 150; the smart banner
    // takes the full canvas width at the same height.
    const float w = size == AdSize::SmartBanner ? static_cast<float>(kCanvasWidth) : 960.0f;
    const float h = kBannerHeight;
    // Positions are centres, hence the half height: 75 at the top, or 1845 at the bottom of a
    // canvas 1920 high.
    const float y = position == AdPosition::Top ? h * 0.5f : kCanvasHeight - h * 0.5f;
    const int o = kBannerOrder;

    GameObject& root = world.CreateObject("AdBanner");
    root.transform().SetPosition({kCanvasWidth * 0.5f, y, 0});
    Rect(root, {w, h}, o, creative.background).blocksInput = true;  // a tap on a banner never reaches the game

    // The stripe runs along the edge facing the game. For a top banner its centre is at 75 - 3 =
    // 72, so its 6 units end flush with the lower edge; a bottom banner mirrors this.
    GameObject& stripe =
        Child(world, root, "AdStripe", {0, position == AdPosition::Top ? h * 0.5f - 3 : -h * 0.5f + 3});
    Rect(stripe, {w, 6}, o + 1, creative.accent);

    AdMark(world, root, {-w * 0.5f + 95, -48}, {170, 44}, 34, o + 1);
    GameObject& picture = Child(world, root, "AdPicture", {-w * 0.5f + 95, 24});
    AddWidget<UiImage>(picture, {86, 86}, o + 1).sprite = "emoji:" + creative.glyph;

    // The text column starts 200 units from the left edge, clear of the badge and picture, and
    // stops 40 short of the right. At w = 960 it is 720 wide and centred at x = 80, covering -280
    // to 440.
    const float textWidth = w - 240;
    const float textX = -w * 0.5f + 200 + textWidth * 0.5f;
    GameObject& brand = Child(world, root, "AdBrand", {textX, -28});
    Label(brand, {textWidth, 56}, o + 1, creative.brand, Style(FontFace::Title, 40, creative.accent, TextAlign::Left));
    GameObject& slogan = Child(world, root, "AdSlogan", {textX, 32});
    Label(slogan, {textWidth, 48}, o + 1, creative.slogan, Style(FontFace::Body, 34, kInk, TextAlign::Left));
    return root;
}

// The close button is not disabled here and the countdown line starts empty; the first
// SetCountdown call sets both, so a rewarded ad needs one right after building. `onClose` moves
// into the button, so whatever it captures must stay valid as long as the button can be pressed.
FullScreenView BuildFullScreenView(World& world, const AdCreative& creative, bool rewarded,
                                   std::function<void()> onClose) {
    const float w = kCanvasWidth, h = kCanvasHeight;
    const float top = -h * 0.5f;
    const int o = kFullScreenOrder;
    FullScreenView view;

    GameObject& root = world.CreateObject(rewarded ? "AdRewarded" : "AdInterstitial");
    root.transform().SetPosition({w * 0.5f, h * 0.5f, 0});
    Rect(root, {w, h}, o, creative.background).blocksInput = true;  // nothing under the ad can be touched
    view.root = Ref<GameObject>(root);

    GameObject& bar = Child(world, root, "AdTopBar", {0, top + 70});
    Rect(bar, {w, 140}, o + 1, {0, 0, 0, 0.55f});
    AdMark(world, root, {-w * 0.5f + 130, top + 70}, {210, 64}, 34, o + 2);

    // For an interstitial `view.countdown` stays unset, which SetCountdown allows for.
    if (rewarded) {
        // On a canvas 1080 wide the line covers x from -270 to 330, between the badge ending at
        // -305 and the close button starting at 392.
        GameObject& line = Child(world, root, "AdCountdown", {30, top + 70});
        view.countdown = Ref<Text>(Label(line, {600, 90}, o + 2, "", Style(FontFace::BodyBold, 34, Color::White())));
    }

    GameObject& close = Child(world, root, "AdClose", {w * 0.5f - 86, top + 70});
    UiImage& closeImage = AddWidget<UiImage>(close, {124, 124}, o + 5);
    closeImage.sprite = "ui:round_grey";
    Button& closeButton = AddWidget<Button>(close, {124, 124}, o + 5);
    closeButton.onClick = std::move(onClose);
    GameObject& cross = Child(world, close, "AdCloseMark", {0, 0});
    Label(cross, {124, 124}, o + 6, "X", Style(FontFace::Title, 60, Color::White()));
    view.close = Ref<Button>(closeButton);

    GameObject& picture = Child(world, root, "AdPicture", {0, -330});
    AddWidget<UiImage>(picture, {520, 520}, o + 1).sprite = "emoji:" + creative.glyph;
    GameObject& brand = Child(world, root, "AdBrand", {0, 80});
    Label(brand, {960, 170}, o + 1, creative.brand, Style(FontFace::Title, 72, creative.accent));
    GameObject& slogan = Child(world, root, "AdSlogan", {0, 250});
    Label(slogan, {920, 150}, o + 1, creative.slogan, Style(FontFace::Body, 46, kInk));

    // Looks like the advertiser's button; it opens nothing, since nothing leaves the game.
    GameObject& cta = Child(world, root, "AdLearnMore", {0, 470});
    AddWidget<UiImage>(cta, {660, 130}, o + 1).sprite = "ui:button_green";
    Label(cta, {620, 130}, o + 2, "자세히 보기 (Learn more)", Style(FontFace::Title, 44, Color::White()));

    GameObject& footer = Child(world, root, "AdFooter", {0, h * 0.5f - 95});
    Label(footer, {1000, 100}, o + 1, "광고 · 가상의 광고입니다\r\n(Advertisement · made up for this game)",
          Style(FontFace::Body, 34, kInk));
    return view;
}

void SetCountdown(FullScreenView& view, int secondsLeft) {
    // Clamping comes before the comparison because shownSeconds starts at -1: a first call with -1
    // would otherwise match it and return with nothing updated. Once clamped, the first call never
    // matches.
    if (secondsLeft < 0) secondsLeft = 0;
    if (view.shownSeconds == secondsLeft) return;
    view.shownSeconds = secondsLeft;
    if (Text* t = view.countdown.get()) t->SetText(CountdownLine(secondsLeft));
    if (Button* b = view.close.get()) b->interactable = secondsLeft == 0;
}

}  // namespace pi
