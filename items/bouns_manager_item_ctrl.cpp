/*
 * Spawns bonus items from two sequences that share MakeItem. The normal one draws a weighted kind
 * at a fixed interval and ends once play is outside the start state. The music show runs for a
 * fixed number of items, then restores play and starts the normal one again. b_Start_Music_Item
 * keeps shows from overlapping.
 */
#include "items/bouns_manager_item_ctrl.h"

#include <cstddef>

#include "game/game_manager_ctrl.h"
#include "items/bouns_item_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "presentation/sound_manager_ctrl.h"

namespace pi {
namespace {

// A value list shorter than the template list yields T{}, which is 0 for the int lists used here.
template <class T>
T At(const std::vector<T>& list, std::size_t index) {
    return index < list.size() ? list[index] : T{};
}

}  // namespace

void BounsManagerItem_Ctrl::StartGenerateItems() { StartSequence(*this, Update_Generate_Items()); }

void BounsManagerItem_Ctrl::StartMusicBounsItem() {
    if (b_Start_Music_Item) return;  // a note caught during a show neither restarts nor lengthens it
    StartSequence(*this, Start_Generate_Music_Item_Show());
}

// Each bound is the last draw of its kind: 75 is still a score item, 76 to 96 are coins and 97 to
// 99 music notes.
BOUNSITEMKIND BounsManagerItem_Ctrl::KindForDraw(int r) {
    if (r <= 24) return BOUNSITEMKIND::HEART_EMPTY;
    if (r <= 49) return BOUNSITEMKIND::HEART_FILL;
    if (r <= 75) return BOUNSITEMKIND::SCORE;
    if (r <= 96) return BOUNSITEMKIND::COIN;
    return BOUNSITEMKIND::MUSIC;
}

float BounsManagerItem_Ctrl::GenerateVelocity() {
    return Engine::Current().random().Range(f_MinVelocity, f_MaxVelocity);
}

void BounsManagerItem_Ctrl::MakeItem(BOUNSITEMKIND kind) {
    const auto index = static_cast<std::size_t>(kind);
    // x is drawn before the template check, so a kind without a template still uses up one random
    // number. Moving the draw would shift the later ones for a given seed.
    const float x = Engine::Current().random().Range(x_Min_Position, x_Max_Position);
    if (index >= mItem_Array.size() || !mItem_Array[index]) return;
    GameObject& item = Instantiate(mItem_Array[index], {x, y_position, 0});
    if (BounsItem_Ctrl* bonus = item.GetComponent<BounsItem_Ctrl>())
        bonus->SetItemValue(kind, At(mItem_Score_Value_Array, index), At(mItem_Coin_Value_Array, index));
    // The range holds positive speeds; the minus sign turns them downwards.
    if (Rigidbody2D* rb = item.GetComponent<Rigidbody2D>()) rb->SetVelocity({0, -GenerateVelocity()});
}

Sequence BounsManagerItem_Ctrl::Update_Generate_Items() {
    for (;;) {
        const GameManagerCtrl& gm = GameManagerCtrl::Instance();
        if (!gm.IsGameStartState() || gm.IsGameEndState()) co_return;  // only a new start resumes it
        MakeItem(KindForDraw(Engine::Current().random().Range(0, 100)));
        co_await Wait(GENERATE_SECONDS);
    }
}

Sequence BounsManagerItem_Ctrl::Start_Generate_Music_Item_Show() {
    b_Start_Music_Item = true;
    int made = 0;
    do {
        // No music note during a show: every draw from 3 up is a coin.
        const int k = Engine::Current().random().Range(0, static_cast<int>(mItem_Array.size()));
        // With five templates k is 0 to 4, so 3 and 4 both give coins: two draws in five.
        MakeItem(k >= 3 ? BOUNSITEMKIND::COIN : static_cast<BOUNSITEMKIND>(k));
        co_await Wait(MUSIC_SHOW_SECONDS);
        ++made;
    } while (made < MUSIC_SHOW_ITEMS);
    // The show never looks at the state while it runs, and always hands play back.
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    // Play is restarted before StartGenerateItems, because the generator quits if its first check
    // finds the game outside the start state.
    gm.SetGameReStart();
    SoundManagerCtrl::Instance().Play_BGMusic(gm.bg_Music_Index);
    // Cleared after the last wait, so notes caught until then start no second show.
    b_Start_Music_Item = false;
    StartGenerateItems();
}

}  // namespace pi
