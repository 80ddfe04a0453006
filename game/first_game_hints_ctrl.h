#pragma once
// FirstGameHintsCtrl: on the player's very first game, hints take turns from the ready
// sequence on: that a poop costs one of the hearts at the top, to move with the
// joystick, to shoot when the gauge is full, and that the chief's centre counts five
// times. Each stays at least long enough to read two lines in two languages, and one
// that asks for something (moving, shooting) stays until the player has done it.
// Whether they were shown is kept in the record under a key of the game's own, written
// as soon as they start, so every later game begins without them.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class GameObject;
class Joystick;
class ShotFeedback;

class FirstGameHintsCtrl : public Behaviour {
public:
    /// What a hint waits for besides its time.
    enum class Until { Read, Moved, Shot };
    struct Hint {
        Ref<GameObject> go;  // the hint, hidden until its turn
        Until until = Until::Read;
    };

    // ---- scene settings ----
    std::vector<Hint> go_Hints;    // in the order shown
    float f_HintSeconds = 4.0f;    // each hint's least time on screen
    Ref<Joystick> btn_Joystick;    // moving it is what the move hint asks
    Ref<ShotFeedback> ctrl_Shots;  // a shot fired is what the shoot hint asks

    /// First game (no key yet): writes the key and starts the hints; otherwise nothing shows.
    void Start() override;
    /// Remembers what the player has done; the end of the game takes the hints away.
    void Update() override;
    bool showing() const { return showing_; }
    /// The hint on screen now, -1 for none.
    int current() const { return current_; }

private:
    Sequence ShowHints();
    bool Done(Until until) const;
    void HideAll();
    bool showing_ = false;
    bool moved_ = false;
    int current_ = -1;
};

}  // namespace pi
