/*
 * Handles the collection of one falling bonus item. The spawner gives it a kind and its worth
 * through SetItemValue; a player contact then pays that out through the game manager, or starts
 * the music bonus through the item manager found in Awake. The item is removed on touching player
 * or ground.
 */
#include "items/bouns_item_ctrl.h"

#include "game/game_manager_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "presentation/sound_effect_manager_ctrl.h"

namespace pi {

void BounsItem_Ctrl::Awake() {
    ctrl_ItemButtonManager = CurrentWorld().FindObjectOfType<ItemButtonManagerCtrl>();
    as_Player = gameObject().GetComponent<SoundPlayer>();
}

// Has to run before the first contact: until then the item counts as an empty heart worth 0.
void BounsItem_Ctrl::SetItemValue(BOUNSITEMKIND _itemkind, int _score, int _coin) {
    mItem_Kind = _itemkind;
    n_Score = _score;
    n_Coin = _coin;
}

void BounsItem_Ctrl::OnTriggerEnter2D(Collider2D& other) {
    // Collected once: a second contact in a later physics step of the same frame,
    // before the removal takes effect, must not pay again.
    if (gameObject().destroyRequested()) return;
    static const Tag kPlayer("Player"), kGround("Ground");
    const Tag& tag = other.tag();
    if (tag == kPlayer) {
        if (!GameManagerCtrl::Instance().IsGameEndState()) Play_EffectAndSound(mItem_Kind);
        // Outside the end-state test, so an item touched after the game has ended still
        // disappears, without paying.
        Destroy(gameObject());
    } else if (tag == kGround) {
        Destroy(gameObject());
    }
}

void BounsItem_Ctrl::Play_EffectAndSound(BOUNSITEMKIND _itemkind) {
    switch (_itemkind) {
        // Both hearts share the score branch: they add n_Score and give no life here.
        case BOUNSITEMKIND::HEART_EMPTY:
        case BOUNSITEMKIND::HEART_FILL:
        case BOUNSITEMKIND::SCORE:
            ShowScoreItemEffect();
            GameManagerCtrl::Instance().UpdateScore(n_Score);
            SoundEffectManagerCtrl::Instance().Play_Effect_Sound("SCORE_SOUND");
            break;
        case BOUNSITEMKIND::COIN:
            ShowCoinItemEffect();
            GameManagerCtrl::Instance().UpdateCoins(n_Coin);
            SoundEffectManagerCtrl::Instance().Play_Effect_Sound("COIN_SOUND");
            break;
        case BOUNSITEMKIND::MUSIC:
            SoundEffectManagerCtrl::Instance().Play_Effect_Sound("MAGIC_ITEM_SOUND");
            // Without an item manager no bonus starts, but the sound plays and the notes are still
            // cleared.
            if (ItemButtonManagerCtrl* items = ctrl_ItemButtonManager.get()) items->ShowMusicBonusItem();
            DestroyMusicItems();
            break;
    }
}

void BounsItem_Ctrl::ShowScoreItemEffect() {
    // The effect is an object of its own at the item's position, so it outlasts the item, which is
    // destroyed right after. An unset template just shows nothing.
    if (go_Score_Item_Effect) Instantiate(go_Score_Item_Effect, transform().position());
}

void BounsItem_Ctrl::ShowCoinItemEffect() {
    if (go_Coin_Item_Effect) Instantiate(go_Coin_Item_Effect, transform().position());
}

void BounsItem_Ctrl::DestroyMusicItems() {
    // The collected note is among them; a second Destroy of it changes nothing.
    for (GameObject* note : CurrentWorld().FindGameObjectsWithTag("Music_Item")) Destroy(*note);
}

}  // namespace pi
