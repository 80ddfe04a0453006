#pragma once
// LeftHandLayoutCtrl: the screen's controls for one thumb each side change sides when
// the player holds the phone the other way round. Each listed object is mirrored about
// the middle while the left-handed setting is on, and put back when it is off,
// from the next frame on (the settings panel can switch it in the middle of a game).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class GameObject;

class LeftHandLayoutCtrl : public Behaviour {
public:
    static constexpr float CANVAS_MIDDLE = 540;  // pixels

    /// The objects that change sides, each at its right-handed place: one on the canvas
    /// is mirrored about the canvas's middle, one inside a panel about the panel's.
    std::vector<Ref<GameObject>> go_Mirrored;

    LeftHandLayoutCtrl() { runsWhilePaused = true; }  // the panel switches it from the pause
    void Start() override;
    void Update() override;
    bool leftHanded() const { return applied_; }

private:
    void Apply(bool leftHanded);
    bool applied_ = false;
};

}  // namespace pi
