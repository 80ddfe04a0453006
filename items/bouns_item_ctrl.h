#pragma once
// BounsItem_Ctrl: one falling bonus item. Touching the player collects it (unless the
// game has ended): hearts and score items add score, coins add coins, each with a
// rising pick-up effect and a sound; a music note starts the music bonus and takes
// every other falling note with it. Touching the ground removes it with no effect.
#include "items/bouns_item_kind.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace pi {

class ItemButtonManagerCtrl;
class SoundPlayer;

class BounsItem_Ctrl final : public Behaviour {
public:
    // ---- fields, in the game's declaration order ----
    BOUNSITEMKIND mItem_Kind = BOUNSITEMKIND::HEART_EMPTY;  // set by SetItemValue
    ObjectTemplate go_Coin_Item_Effect;                     // template setting
    ObjectTemplate go_Score_Item_Effect;                    // template setting
    Ref<ItemButtonManagerCtrl> ctrl_ItemButtonManager;      // found by type on creation
    Ref<SoundPlayer> as_Player;                             // found on creation; nothing plays it
    int n_Score = 0;                                        // score added on collection
    int n_Coin = 0;                                         // coins added on collection

    /// Finds the scene's item manager and the item's own sound player.
    void Awake() override;
    /// Sets the kind and what collecting it is worth (the generator calls it right after creation).
    void SetItemValue(BOUNSITEMKIND _itemkind, int _score, int _coin);
    /// "Player": collected unless the game has ended, then removed; "Ground": removed.
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void Play_EffectAndSound(BOUNSITEMKIND _itemkind);
    void ShowScoreItemEffect();
    void ShowCoinItemEffect();
    void DestroyMusicItems();
};

}  // namespace pi
