// A look at everything the engine draws: a page for whoever tunes the art, and the
// screenshot in the README.
#include "scenes/showcase_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/ship_parts.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_catalogue.h"
#include "presentation/ui_kit.h"

namespace pi {
namespace {

// Wraps one state in a controller that has nothing else to play. The state comes in by value, so
// the caller's keys or frames are copied and only the copy's name, length and loop flag are
// overwritten; the entry must equal the state's name, which is why both come from the same
// argument.
std::shared_ptr<AnimatorController> Looping(const std::string& name, float length, AnimState state) {
    auto c = std::make_shared<AnimatorController>();
    state.name = name;
    state.length = length;
    state.loop = true;
    c->states.push_back(std::move(state));
    c->entry = name;
    return c;
}

void Animate(GameObject& g, std::shared_ptr<AnimatorController> c) { g.AddComponent<Animator>(std::move(c)); }

// The nine stage pictures take turns behind everything.
void AddStagePictures(World& w) {
    SpriteRenderer& bg = kit::WorldSprite(w, "background", "bg:1", {0, 0, 0}, 4.0f);
    // The background layer keeps the full-size picture behind the world pieces and the ship,
    // whatever their sorting order.
    bg.renderLayer = RenderLayer::Background;
    AnimState cycle;
    // Builds the names bg:1 to bg:9. The loop of 18 below is shared by these nine frames, 2 for
    // each on average, so adding a picture without lengthening it speeds up the cycle.
    for (int i = 1; i <= 9; ++i) cycle.frames.push_back("bg:" + std::to_string(i));
    Animate(bg.gameObject(), Looping("cycle", 18.0f, cycle));
}

// The title over the pictures.
void AddTitle(World& w) {
    // Positions here are canvas pixels measured to the centre: a height of 300 centred at y 150
    // covers the top 300 pixels, behind both lines of the title.
    kit::Image(w, "top_shade", "ui:fade_top", {540, 150}, {1080, 300}).preserveAspect = false;
    kit::Label(w, "title", "똥침 아일랜드 · Poop Island", {540, 80}, {1040, 100}, kit::TitleStyle(74));
    kit::Label(w, "subtitle", "쇼케이스 Showcase — 그림, 글자, 위젯, 애니메이션", {540, 160}, {1040, 60},
               kit::BodyStyle(38, Hex(0xfff1c4)));
}

// World pictures with one animation kind each.
void AddPieces(World& w) {
    struct Piece {
        const char* sprite;
        float x, y, scale;
        int anim;  // 0 none, 1 wobble, 2 pulse, 3 spin, 4 fade, 5 bob, 6 walk frames
    };
    // Positions are world units around the middle of the view, not the canvas pixels the labels
    // use. The sprite's name also names its object.
    const std::vector<Piece> pieces = {
        {"chief", -1.6f, 2.6f, 1.0f, 1},       {"poop", 0.0f, 2.9f, 0.9f, 2},
        {"poop_golden", 1.4f, 2.9f, 0.9f, 2},  {"hurricane", 1.4f, 1.6f, 0.8f, 3},
        {"toilet", 0.0f, 1.6f, 0.8f, 5},       {"umbrella", -1.9f, 1.2f, 0.7f, 5},
        {"heart_empty", -2.2f, 0.2f, 0.6f, 2}, {"heart_fill", -1.4f, 0.2f, 0.6f, 2},
        {"score", -0.6f, 0.2f, 0.6f, 3},       {"coin", 0.2f, 0.2f, 0.6f, 3},
        {"music", 1.0f, 0.2f, 0.6f, 5},        {"vaccine", 1.9f, 0.2f, 0.6f, 4},
        {"needle", -2.1f, -0.9f, 0.7f, 5},     {"needle_big", -1.2f, -0.9f, 0.7f, 5},
        {"explosion", -0.2f, -0.9f, 0.7f, 2},  {"player_stand", 0.8f, -0.9f, 0.8f, 6},
        {"player_win", 1.6f, -0.9f, 0.8f, 5},  {"player_die", 2.3f, -0.9f, 0.7f, 0},
    };
    for (const Piece& p : pieces) {
        SpriteRenderer& r = kit::WorldSprite(w, p.sprite, p.sprite, {p.x, p.y, 0}, p.scale, 2);
        AnimState s;
        switch (p.anim) {
            case 1: s.rotation = {{{0, -6}, {0.5f, 6}, {1, -6}}}; break;
            case 2: s.scale = {{{0, 1}, {0.4f, 1.15f}, {0.8f, 1}}}; break;
            // One full turn ends at the angle it began with, so the loop shows no jump as long as
            // its length stays equal to the curve's 1.2.
            case 3: s.rotation = Curve::Line(0, 0, 1.2f, -360); break;
            case 4: s.alpha = {{{0, 1}, {0.8f, 0.15f}, {1.6f, 1}}}; break;
            case 5: s.offsetY = {{{0, 0}, {0.6f, 0.12f}, {1.2f, 0}}}; break;
            case 6: s.frames = {"player_walk1", "player_walk2"}; break;
            // This continues the loop over the pieces, not just the switch: a piece of kind 0,
            // such as player_die, gets no Animator and stays still.
            default: continue;
        }
        // Picks the loop length by kind: 0.5 for the two walk frames, 1.2 for spin and 1.6 for
        // fade, matching the last keys of their curves, and 1 for the rest. Change a spin or fade
        // curve and its length here together.
        const float length = s.frames.empty() ? (p.anim == 3 ? 1.2f : p.anim == 4 ? 1.6f : 1.0f) : 0.5f;
        Animate(r.gameObject(), Looping("loop", length, s));
    }
}

// The ship, built from its nine pieces.
void AddShip(World& w) {
    // Every piece gets the same position and scale, so the pictures themselves must hold each
    // part's place in the ship. Piece names count from 1.
    for (int i = 1; i <= ShipParts::kCount; ++i)
        kit::WorldSprite(w, "ship:" + std::to_string(i), "ship:" + std::to_string(i), {-1.4f, -2.3f, 0}, 0.55f, 1);
    // The caption is fixed text and does not follow ShipParts::kCount.
    kit::Label(w, "ship_caption", "완성도:9/9\r\nComplete", {270, 1590}, {420, 110}, kit::BodyStyle(38));
}

// The widgets on a panel; returns the button that opens the dialog.
Button& AddWidgets(World& w) {
    // Children are placed relative to this group's centre: the title's y of -236 lands at canvas y
    // 1234.
    GameObject& panel = kit::Group(w, "widgets", {780, 1470});
    kit::Image(w, "widgets_panel", "ui:panel", {0, 0}, {560, 600}, &panel).preserveAspect = false;
    kit::Label(w, "widgets_title", "위젯 Widgets", {0, -236}, {460, 56}, kit::TitleStyle(44), &panel);
    kit::ButtonWith(
        w, "ClickShowcase(green)", "ui:button_green", {-130, -140}, {240, 124}, "확인 OK", [] {}, &panel);
    Button& off = kit::ButtonWith(
        w, "ClickShowcase(disabled)", "ui:button_grey", {130, -140}, {240, 124}, "잠김", [] {}, &panel);
    off.interactable = false;
    Slider& slider = kit::Group(w, "sd_Showcase", {0, -40}, &panel).AddComponent<Slider>();
    slider.size = {480, 44};
    // The 65% label below is written by hand; nothing here ties it to the slider's value.
    slider.value = 0.65f;
    slider.fillColour = "green";
    kit::Label(w, "txt_Showcase_Percent", "65%", {0, -40}, {200, 48}, kit::CounterStyle(36), &panel).sortingOrder = 1;
    UiImage& fill = kit::Image(w, "img_Showcase_Fill", "ui:bar_fill_yellow", {-120, 40}, {220, 36}, &panel);
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.4f;
    fill.preserveAspect = false;
    UiImage& vfill = kit::Image(w, "img_Showcase_VFill", "emoji:🍑", {130, 60}, {90, 90}, &panel);
    vfill.fillMethod = FillMethod::Vertical;
    vfill.fillAmount = 0.6f;
    Joystick& stick = kit::Group(w, "btn_Joystick", {-130, 175}, &panel).AddComponent<Joystick>();
    stick.size = {200, 180};
    // The click handler stays empty because the dialog does not exist yet; AddDialog fills it in.
    return kit::ButtonWith(w, "ClickShowDialog", "ui:button_blue", {130, 185}, {240, 124}, "대화상자", nullptr, &panel,
                           40);
}

// A dialog over everything, opened by the button.
void AddDialog(World& w, Button& opener) {
    GameObject& dialogRoot = kit::Group(w, "ctrl_Dialog", {540, 960});
    UiImage& backdrop = kit::Image(w, "dialog_backdrop", "", {0, 0}, {1080, 1920}, &dialogRoot);
    backdrop.color = {0, 0, 0, 0.55f};
    // Stops taps from reaching the widgets under the dimmed page while the dialog is up.
    backdrop.blocksInput = true;
    backdrop.renderLayer = RenderLayer::Overlay;
    UiImage& box = kit::Image(w, "dialog_panel", "ui:panel_wood", {0, 0}, {820, 520}, &dialogRoot);
    box.preserveAspect = false;
    box.renderLayer = RenderLayer::Overlay;
    box.sortingOrder = 1;
    Text& q = kit::Label(w, "dialog_text", "게임을 종료하시겠습니까?\r\nDo you want to quit?", {0, -70}, {720, 200},
                         kit::TitleStyle(50), &dialogRoot);
    q.renderLayer = RenderLayer::Overlay;
    q.sortingOrder = 2;
    DialogWindow& dialog = dialogRoot.AddComponent<DialogWindow>();
    // The handlers keep this reference rather than the dialog itself and test it before use, since
    // they may be called after the dialog is gone.
    Ref<DialogWindow> dialogRef(dialog);
    // Both answers only close the dialog. At 300 wide and 180 either side of the centre, the
    // buttons leave a gap of 60.
    for (auto [name, sprite, x, caption] : {std::tuple{"ClickYesOnDialog", "ui:button_green", -180.0f, "예 Yes"},
                                            std::tuple{"ClickNoOnDialog", "ui:button_red", 180.0f, "아니오 No"}}) {
        Button& b = kit::ButtonWith(
            w, name, sprite, {x, 140}, {300, 124}, caption,
            [dialogRef] {
                if (dialogRef) dialogRef->Close();
            },
            &dialogRoot);
        // Button, picture and caption each carry their own layer and order, so all three are
        // raised; a picture left on its default layer would not sit with the panel. Within the
        // overlay the order is panel 1, question 2, buttons 3, captions 4.
        b.renderLayer = RenderLayer::Overlay;
        b.sortingOrder = 3;
        b.gameObject().GetComponent<UiImage>()->renderLayer = RenderLayer::Overlay;
        b.gameObject().GetComponent<UiImage>()->sortingOrder = 3;
        for (Text* t : b.gameObject().GetComponentsInChildren<Text>()) {
            t->renderLayer = RenderLayer::Overlay;
            t->sortingOrder = 4;
        }
    }
    opener.onClick = [dialogRef] {
        if (dialogRef) dialogRef->Show();
    };
    // Hidden once its children are built, so the page opens without the dialog until the opener is
    // clicked.
    dialogRoot.SetActive(false);
}

// Korean and English body text.
void AddBodyText(World& w) {
    TextStyle body = kit::BodyStyle(36);
    // With a box 1000 wide centred at 540, left-aligned lines start at x 40.
    body.align = TextAlign::Left;
    Text& para =
        kit::Label(w, "txt_Showcase_Body",
                   "백신이 있어야 똥마을로 들어갈 수 있다.\r\nYou need a vaccine to get to the poop village.\r\n"
                   "쏟아져라! 설사 똥 — Spray! Diarrhea!",
                   {540, 1840}, {1000, 140}, body);
    para.sortingOrder = 1;
}

// AddWidgets must run before AddDialog, which needs the button it returns.
void BuildShowcase(World& w) {
    AddStagePictures(w);
    AddTitle(w);
    AddPieces(w);
    AddShip(w);
    Button& openDialog = AddWidgets(w);
    AddDialog(w, openDialog);
    AddBodyText(w);
}

}  // namespace

// FirstScene looks this scene up by the same name and also falls back to it, so the two strings
// must stay equal.
void RegisterShowcaseScene(SceneManager& scenes) { scenes.Register("Showcase", BuildShowcase); }

}  // namespace pi
