#pragma once
#include "platform/engine/engine.h"

namespace pi {

/// "Showcase": every widget, picture kind, Korean text and animation kind on one screen.
void RegisterShowcaseScene(SceneManager& scenes);

}  // namespace pi
