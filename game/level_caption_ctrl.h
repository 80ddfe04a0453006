#pragma once
// LevelCaptionCtrl: the top bar names the stage in Korean beside the controller's
// "Game Level : N", from the stage the game was entered at (a win raises the
// controller's stage for the save, not the one being played).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace pi {

class LevelCaptionCtrl : public Behaviour {
public:
    Ref<Text> txt_Caption;  // scene setting

    void Start() override;
    /// "N단계" for stage N.
    static std::string Caption(int stage);
};

}  // namespace pi
