#pragma once
// The nine stage pictures "bg:1" ... "bg:9" (ppu 768: at scale 4 they cover the
// 5.625 x 10 screen).
#include "platform/render/sprite.h"

namespace pi {

/// The picture of stage 1..9 (clamped into that range), baked on first request.
const Sprite& StagePicture(int stage);

}  // namespace pi
