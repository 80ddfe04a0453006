/*
 * Turns the game's life count into heart sprites, comparing it with the count last drawn.
 */
#include "game/player_life_view.h"

#include "game/game_manager_ctrl.h"
#include "platform/ui/widgets.h"

namespace pi {

void PlayerLifeView::Update() {
    const float lives = GameManagerCtrl::Instance().f_PlayerLifeCount;
    // The initial NaN equals nothing, so the first Update always draws.
    if (lives == shownLives_) return;
    shownLives_ = lives;
    for (std::size_t i = 0; i < img_Hearts.size(); ++i)
        if (UiImage* heart = img_Hearts[i].get())
            heart->sprite = static_cast<float>(i) < lives ? spr_FullHeart : spr_EmptyHeart;
}

}  // namespace pi
