#pragma once
// ItemButtonManagerCtrl: the game scene's five item buttons (big hand needle, music,
// umbrella, wind, toilet). It loads the item counts from the saved progress when the
// scene is made, shows each count on its button and greys out the empty ones, uses
// an item when its button is clicked during play (refusing with a message otherwise),
// owns the music bonus, and writes a count to the record the moment it changes (and
// all five again when the scene is torn down).
#include <vector>

#include "core/controller_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace pi {

class BounsManagerItem_Ctrl;
class BtnShootCtrl;
class Button;
class Txt_Message_Ctrl;

class ItemButtonManagerCtrl final : public Behaviour, public ItemCountSource {
public:
    /// In-game item slots: the index of the count list, the saved key and the button.
    static constexpr int BIG_HAND = 0, MUSIC = 1, UMBERLLA = 2, WIND = 3, POTTY = 4, ITEM_KINDS = 5;
    /// Effect music index of the lullaby.
    static constexpr int LULLABY_EF_MUSIC = 6;
    /// Where the wind's hurricane starts (world units): right of the screen.
    static constexpr Vec3 HURRICANE_START{5, 0, 0};
    /// Where the toilet stands: the world origin.
    static constexpr Vec3 POTTY_POSITION{0, 0, 0};

    // ---- fields, in the game's declaration order; all scene settings ----
    Ref<Button> btn_unberlla, btn_wind, btn_big_hand, btn_potty, btn_music;  // image + count label inside
    ObjectTemplate go_Hurricane_Item;
    ObjectTemplate go_Potty_Item;
    Ref<BounsManagerItem_Ctrl> ctrl_BounsManager;
    std::vector<int> n_Item_Has_Count;  // five counts by slot
    Ref<Txt_Message_Ctrl> txt_Message;
    Ref<BtnShootCtrl> ctrl_BtnShoot;

    /// Loads the five counts and colours all five buttons.
    void Awake() override;
    /// Writes the five counts to the saved progress.
    void OnDestroy() override;

    /// Colours every button from its count: grey when 0 or less, white otherwise.
    void UpdateAllItemButtonState();
    // Each of the five adds a signed change (held at the int limits); the label, the colour
    // and the saved count follow at once.
    /// Adds `count` (a signed change) to the big hand needle count; label and colour follow.
    void UpdateBigHandState(int count);
    /// Adds `count` to the music item count; label and colour follow.
    void UpdateMusicItemState(int count);
    /// Adds `count` to the umbrella count; label and colour follow.
    void UpdateUmberllaState(int count);
    /// Adds `count` to the wind count, logging the count before and after; label and colour follow.
    void UpdateWindState(int count);
    /// Adds `count` to the toilet count; label and colour follow.
    void UpdatePottyState(int count);

    // Bound to the buttons by the scene: in START with one held, use it; otherwise refuse
    // with a message for 1.5 s and change nothing.
    /// The next shot fires the big hand needle (the shoot button shows the big hand).
    void Click_Big_Hand_Neddle();
    /// The music bonus, as ShowMusicBonusItem.
    void Click_Music_Item();
    /// Puts the umbrella up over the player.
    void Click_Umberlla_Item();
    /// Sends a hurricane across the screen from x 5.
    void Click_Blow_Hurricane();
    /// Puts a toilet at the world origin.
    void Click_Potty_Item();

    /// The click of slot `_index` (0..4; another does nothing): the buttons ask for it through GameInputs.
    void Use(int _index);
    /// The music bonus: poops vanish, the game enters BONUS, the music show and the lullaby start.
    void ShowMusicBonusItem();
    /// The count in slot `_index` (0..4); 0 outside that range.
    int GetCurrentHaveItesm(int _index) override;

    /// The button of slot `_index` (null outside 0..4 or when not set).
    Button* ButtonOf(int _index) const;

private:
    void GetMyItemState();
    void SaveMyItemState();
    void Refresh(int _index);
    void ChangeCount(int _index, int count);
    /// Step 1 and 2 of every use: true when the item may be used now, else the refusal is shown.
    bool MayUse(int _index);
    void ShowRefusal(const char* message);
};

}  // namespace pi
