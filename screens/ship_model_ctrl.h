#pragma once
// Ship_Model_Ctrl: the ship the player escapes on, drawn as separate part images.
// It either shows the first n parts the player has collected, or runs a showcase
// that lights every part in turn, one at a time, forever.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class Ship_Model_Ctrl : public Behaviour {
public:
    static constexpr double PART_SHOW_SECONDS = 0.5;    // a showcase part stays lit
    static constexpr double PART_HIDE_SECONDS = 0.5;    // dark gap after each part
    static constexpr double CYCLE_PAUSE_SECONDS = 3.0;  // rest after the last part

    // ---- fields, in the game's declaration order ----
    std::vector<Ref<GameObject>> go_Ship_Parts_Array;  // scene setting: parts in collection order
    bool b_ShowAllShips = true;                        // the showcase may run (tested at each cycle start)
    int n_Ship_Index = -1;                             // the last step given to ShowShipParts

    /// Records `_index_step` and shows parts 0.._index_step-1 when the step is at most the part count (all nine collected: the whole ship); never hides a part.
    void ShowShipParts(int _index_step);
    /// Starts a showcase cycle; each call runs its own, independent one.
    void ShowAllShipPartsWithAnimation();
    /// Clears b_ShowAllShips: a running cycle finishes its pass and pause, then ends.
    void StopShowAllShips();

private:
    Sequence ShowAllShipParts();
};

}  // namespace pi
