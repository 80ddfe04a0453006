#include "presentation/background_ctrl.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/sprite_renderer.h"

namespace pi {

void BackgroundCtrl::SetBackGroundImage(int _index) {
    std::size_t i = _index < 0 ? 0 : static_cast<std::size_t>(_index);
    if (i >= sp_Bg_Images.size()) {
        // A stage without its own picture still gets one rather than a crash.
        Log::Write("BackgroundCtrl: no background picture " + std::to_string(_index) + " among " +
                   std::to_string(sp_Bg_Images.size()) + (sp_Bg_Images.empty() ? "" : "; showing the last one"));
        if (sp_Bg_Images.empty()) return;
        i = sp_Bg_Images.size() - 1;
    }
    if (SpriteRenderer* sr = gameObject().GetComponent<SpriteRenderer>()) {
        sr->sprite = sp_Bg_Images[i];
        // The tint is given on the 0..1 scale; channels above 1 are the renderer's business.
        sr->color = {255.0f, 255.0f, 255.0f, 125.0f};
    }
    transform().SetLocalScale({BACKGROUND_SCALE, BACKGROUND_SCALE, BACKGROUND_SCALE});
}

}  // namespace pi
