#pragma once
// Layout pieces the meta screens share: the quit dialog of the menu and the store, the
// music toggle, and a ship model built from the nine pieces of the ship picture.
#include <functional>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace pi {

class Button;
class DialogWindow;
class Ship_Model_Ctrl;

namespace meta {

/// Sorting order of the quit dialog in the Overlay layer (below the ads, above the screen).
inline constexpr int kDialogOrder = 200;

/// A hidden quit dialog "ctrl_Dialog" over the whole canvas, with the buttons
/// "ClickYesOnDialog" and "ClickNoOnDialog" calling `onYes` and `onNo`.
DialogWindow& QuitDialog(World& w, std::function<void()> onYes, std::function<void()> onNo);

struct ShipModelDef {
    std::string name;         // the model's object
    Vec2 centre{};            // canvas pixels, relative to `parent`
    float width = 400;        // canvas pixels across the whole ship
    bool partsShown = false;  // the parts' visibility when the screen opens
    bool silhouette = true;   // a faint whole ship behind, so missing parts read as gaps
    GameObject* parent = nullptr;
};
/// A Ship_Model_Ctrl whose nine parts "go_Ship_Parts_Array[i]" are laid out as pieces of one ship.
Ship_Model_Ctrl& ShipModel(World& w, const ShipModelDef& def);

/// A picture "background" over the whole canvas, under everything else (baked when first drawn).
void Backdrop(World& w, const std::string& sprite);

/// The music on/off toggle: a button "name" showing "sound_on" (the screen swaps it for
/// "sound_off") in `iconSize`, on a round blue backing of `backSize` under it.
Button& SoundToggle(World& w, const std::string& name, Vec2 centre, Vec2 iconSize, Vec2 backSize,
                    std::function<void()> onClick);

/// Puts every widget of `root`'s subtree in the Overlay layer, keeping their order above `baseOrder`.
void MoveToOverlay(GameObject& root, int baseOrder);

}  // namespace meta
}  // namespace pi
