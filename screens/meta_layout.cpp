/*
 * Builds the shared screen pieces from groups, images, texts and buttons on a 1080 by 1920 canvas
 * whose centre is (540, 960). Children are placed relative to their parent, so (0, 0) inside the
 * dialog is the middle of the canvas. Drawing order is first given in small local numbers, and
 * MoveToOverlay then lifts a finished subtree as a whole, so it has to run after the last widget
 * is added. The dialog and the ship are handed back as components for the caller to drive later.
 */
#include "screens/meta_layout.h"

#include "content/ship_parts.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/ui/widgets.h"
#include "presentation/ui_kit.h"
#include "screens/ship_model_ctrl.h"

namespace pi::meta {
namespace {

// Orders 3 and 4 put the button over the panel (1) and the question (2), and its caption over its
// own image.
void DialogButton(World& w, GameObject& parent, const std::string& name, const std::string& sprite, float x,
                  const std::string& caption, std::function<void()> onClick) {
    Button& b = kit::ButtonWith(w, name, sprite, {x, 150}, {320, 124}, caption, std::move(onClick), &parent, 48);
    b.gameObject().GetComponent<UiImage>()->sortingOrder = 3;
    for (Text* t : b.gameObject().GetComponentsInChildren<Text>()) t->sortingOrder = 4;
}

}  // namespace

// The picture is stretched to the canvas, whatever its own proportions, and order -1000 leaves
// room for negative orders above it, such as the -1 of the sound toggle's backing.
void Backdrop(World& w, const std::string& sprite) {
    UiImage& picture = kit::Group(w, "background", {540, 960}, nullptr).AddComponent<UiImage>(sprite);
    picture.size = {1080, 1920};
    picture.preserveAspect = false;
    picture.sortingOrder = -1000;
}

// The base is added, not assigned, so relative order survives: with base 200 the panel's 1 becomes
// 201 and a button caption's 4 becomes 204. A second call on the same subtree would add the base
// again.
void MoveToOverlay(GameObject& root, int baseOrder) {
    for (Widget* widget : root.GetComponentsInChildren<Widget>()) {
        widget->renderLayer = RenderLayer::Overlay;
        widget->sortingOrder += baseOrder;
    }
}

DialogWindow& QuitDialog(World& w, std::function<void()> onYes, std::function<void()> onNo) {
    GameObject& root = kit::Group(w, "ctrl_Dialog", {540, 960}, nullptr);
    UiImage& backdrop = kit::Group(w, "dialog_backdrop", {0, 0}, &root).AddComponent<UiImage>();
    backdrop.size = {1080, 1920};
    backdrop.color = {0, 0, 0, 0.6f};
    backdrop.blocksInput = true;  // the screen below takes no taps while asked
    UiImage& panel = kit::Group(w, "dialog_panel", {0, 0}, &root).AddComponent<UiImage>("ui:panel_wood");
    panel.size = {860, 560};
    panel.preserveAspect = false;
    panel.sortingOrder = 1;
    // Centred at -250 and 150 high, the icon spans -325 to -175 and so overhangs the panel's edge
    // at -280 by 45 pixels.
    UiImage& icon = kit::Group(w, "dialog_icon", {0, -250}, &root).AddComponent<UiImage>("emoji:🏝️");
    icon.size = {150, 150};
    icon.sortingOrder = 2;
    Text& q = kit::Group(w, "dialog_text", {0, -40}, &root)
                  .AddComponent<Text>("게임을 종료하시겠습니까?\r\nDo you want to quit the game?");
    q.size = {760, 200};
    q.style = kit::TitleStyle(52);
    q.sortingOrder = 2;
    DialogButton(w, root, "ClickYesOnDialog", "ui:button_green", -190, "예  Yes", std::move(onYes));
    DialogButton(w, root, "ClickNoOnDialog", "ui:button_red", 190, "아니오  No", std::move(onNo));
    MoveToOverlay(root, kDialogOrder);
    DialogWindow& dialog = root.AddComponent<DialogWindow>();
    // Hidden once fully built; the caller opens it through the returned DialogWindow.
    root.SetActive(false);
    return dialog;
}

Ship_Model_Ctrl& ShipModel(World& w, const ShipModelDef& def) {
    GameObject& root = kit::Group(w, def.name, def.centre, def.parent);
    Ship_Model_Ctrl& ship = root.AddComponent<Ship_Model_Ctrl>();
    const Vec2 full = ShipParts::FullSize();
    // One factor serves both axes, so the ship keeps its proportions: a picture 800 wide shown at
    // width 400 gives 0.5. A zero width falls back to 1 instead of dividing by zero.
    const float scale = full.x > 0 ? def.width / full.x : 1.0f;
    if (def.silhouette) {
        UiImage& ghost = kit::Group(w, def.name + "/silhouette", {0, 0}, &root).AddComponent<UiImage>("ship:full");
        // With no picture size known, the height is taken as 0.8 of the width, for example 400 by
        // 320.
        ghost.size = full.x > 0 ? full * scale : Vec2{def.width, def.width * 0.8f};
        ghost.color = {0.12f, 0.16f, 0.22f, 0.35f};
    }
    for (int piece = 1; piece <= ShipParts::kCount; ++piece) {
        const RectI r = ShipParts::PieceRect(piece);
        // The piece's centre, measured from the ship's centre and then scaled. With a picture 800
        // wide and scale 0.5, a piece at x 100 and 200 wide lands at (100 + 100 - 400) * 0.5 =
        // -100.
        const Vec2 centre{(static_cast<float>(r.x) + r.w * 0.5f - full.x * 0.5f) * scale,
                          (static_cast<float>(r.y) + r.h * 0.5f - full.y * 0.5f) * scale};
        // Object names count from 0 like the array, while sprites and PieceRect count from 1.
        GameObject& part = kit::Group(w, "go_Ship_Parts_Array[" + std::to_string(piece - 1) + "]", centre, &root);
        UiImage& img = part.AddComponent<UiImage>("ship:" + std::to_string(piece));
        img.size = {static_cast<float>(r.w) * scale, static_cast<float>(r.h) * scale};
        img.preserveAspect = false;
        img.sortingOrder = 1;
        part.SetActive(def.partsShown);
        // Appended in piece order, because ShowShipParts(n) shows the first n entries.
        ship.go_Ship_Parts_Array.emplace_back(part);
    }
    return ship;
}

// The icon must stay on the button's own object: ShowMusicIcon finds it there when it swaps the
// sprite.
Button& SoundToggle(World& w, const std::string& name, Vec2 centre, Vec2 iconSize, Vec2 backSize,
                    std::function<void()> onClick) {
    // The button's own image is the icon; its round backing sits under it.
    Button& toggle = kit::ButtonWith(w, name, "sound_on", centre, iconSize, "", std::move(onClick));
    toggle.gameObject().GetComponent<UiImage>()->preserveAspect = true;
    toggle.size = backSize;  // a tap anywhere on the backing counts
    kit::Image(w, name + "/back", "ui:round_blue", {0, 4}, backSize, &toggle.gameObject()).sortingOrder = -1;
    return toggle;
}

}  // namespace pi::meta
