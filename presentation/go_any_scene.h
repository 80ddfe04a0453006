#pragma once
// GoAnyScene: a scene switcher for buttons; the layout gives each button the name of
// the scene it opens.
#include <string>

#include "platform/engine/component.h"

namespace pi {

class GoAnyScene : public Behaviour {
public:
    /// Opens the scene named `_str_sceneName` (at the end of the frame).
    void GoSelectedScene(const std::string& _str_sceneName);
};

}  // namespace pi
