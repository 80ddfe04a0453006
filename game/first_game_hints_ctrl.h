#pragma once
// FirstGameHintsCtrl: on the player's very first game, short hints take turns during
// the ready sequence (move with the joystick, shoot when the gauge is full, the centre
// counts five times). Whether they were shown is kept in the record under a key of the
// game's own, written as soon as they start, so every later game begins without them.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class GameObject;

class FirstGameHintsCtrl : public Behaviour {
public:
    std::vector<Ref<GameObject>> go_Hints;  // scene setting: the hints, hidden, in the order shown
    float f_HintSeconds = 1.8f;             // each hint's turn; three fit in the ready sequence

    /// First game (no key yet): writes the key and starts the hints; otherwise nothing shows.
    void Start() override;
    /// Hints belong to the ready sequence: once the game starts (or ends) they are gone.
    void Update() override;
    bool showing() const { return showing_; }

private:
    Sequence ShowHints();
    void HideAll();
    bool showing_ = false;
};

}  // namespace pi
