#pragma once
// A panel on top of a screen that the phone's back key closes, as phones do: the back
// key closes the panel on top before the screen under it sees the key at all.
#include <functional>

#include "platform/engine/component.h"

namespace pi {

/// On a panel's object: while the object is active, a press of the back key (Android)
/// runs `close` and is taken (Input::TakeBackKey), so the screen does not act on it until
/// it is let go and pressed again. Of several active panels, the one created last is on
/// top and takes it. Checked before the frame's behaviours run.
class BackKeyTarget : public Component {
public:
    std::function<void()> close;

    void OnAttach() override;
    void OnDetach() override;
};

}  // namespace pi
