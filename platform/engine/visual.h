#pragma once
// What an animation can change on a drawn component besides its transform.
#include <string>

#include "platform/engine/math.h"

namespace pi {

class AnimatedVisual {
public:
    virtual ~AnimatedVisual() = default;
    /// Multiplies the component's own tint while an animation drives it.
    virtual void SetAnimTint(Color tint) = 0;
    /// Shows the named sprite instead of the component's own (empty: its own again).
    virtual void SetAnimSprite(const std::string& spriteName) = 0;
};

}  // namespace pi
