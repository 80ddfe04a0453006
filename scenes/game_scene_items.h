#pragma once
// The items and bonuses of the game scene: the item bar, the message box, the
// hurricane and toilet templates, the bonus item generator with its five bonus item
// templates and two pick-up effects, with all their scene settings. The game scene
// calls AddItemObjects inside its build, after it has made the game controller and
// the shoot button.
#include "core/controller_seams.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace pi {

class BounsManagerItem_Ctrl;
class BtnShootCtrl;
class GameManagerCtrl;
class ItemButtonManagerCtrl;
class ItemIntroCtrl;
class Txt_Message_Ctrl;

struct GameSceneItemLinks {
    // ---- given by the game scene ----
    /// The game controller; when set, its two seams are plugged in here.
    GameManagerCtrl* gameManager = nullptr;
    /// The shoot button, whose hand shows the big hand needle after that item.
    BtnShootCtrl* shootButton = nullptr;
    /// Parent of the item bar and the message box (null: they are canvas roots).
    GameObject* canvas = nullptr;

    // ---- filled in by AddItemObjects ----
    Ref<ItemButtonManagerCtrl> itemButtons;
    Ref<BounsManagerItem_Ctrl> bonusGenerator;
    Ref<Txt_Message_Ctrl> messageBox;
    /// Names an item the first time a game starts with it (waits for the first game's hints).
    Ref<ItemIntroCtrl> itemIntro;
    /// What the controller's ctrl_ItemButtonManager and the_BounsItem_Generator take.
    InterfaceRef<ItemCountSource> itemCounts;
    InterfaceRef<BonusGenerator> bonusItems;
};

/// Adds the item and bonus objects to `world` (call inside the scene's build) and fills in `links`.
void AddItemObjects(World& world, GameSceneItemLinks& links);

}  // namespace pi
