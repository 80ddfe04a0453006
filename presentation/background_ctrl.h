#pragma once
// BackgroundCtrl: puts the stage's picture behind a game, through the sprite renderer
// on its own object.
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace pi {

class BackgroundCtrl : public Behaviour {
public:
    /// Scale of the background object (the stage pictures are made for it).
    static constexpr float BACKGROUND_SCALE = 4.0f;

    std::vector<Sprite> sp_Bg_Images;  // one picture per stage, stage 1 first (scene setting)

    /// Shows picture `_index` (0 for a negative one; the last one, with a log line, past
    /// the end), tinted (255, 255, 255, 125) on the 0..1 colour scale, at scale 4.
    void SetBackGroundImage(int _index);
};

}  // namespace pi
