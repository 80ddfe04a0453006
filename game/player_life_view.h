#pragma once
// PlayerLifeView: shows the player's remaining lives (the game controller's
// f_PlayerLifeCount) as a row of hearts, full for each life left. Display only.
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class UiImage;

class PlayerLifeView : public Behaviour {
public:
    std::vector<Ref<UiImage>> img_Hearts;  // one per life of a full game, left to right
    std::string spr_FullHeart = "heart_fill";
    std::string spr_EmptyHeart = "heart_empty";

    /// Heart i is full while more than i lives are left.
    void Update() override;

private:
    float shownLives_ = std::numeric_limits<float>::quiet_NaN();  // hearts are redrawn only on a change
};

}  // namespace pi
