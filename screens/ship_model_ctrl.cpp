#include "screens/ship_model_ctrl.h"

namespace pi {

void Ship_Model_Ctrl::ShowShipParts(int _index_step) {
    n_Ship_Index = _index_step;
    // Nine parts collected show the whole ship, so a step equal to the part count counts.
    if (_index_step > static_cast<int>(go_Ship_Parts_Array.size())) return;
    for (int i = 0; i < _index_step; ++i)
        if (GameObject* part = go_Ship_Parts_Array[static_cast<std::size_t>(i)].get()) part->SetActive(true);
}

void Ship_Model_Ctrl::ShowAllShipPartsWithAnimation() { StartSequence(*this, ShowAllShipParts()); }

void Ship_Model_Ctrl::StopShowAllShips() { b_ShowAllShips = false; }

Sequence Ship_Model_Ctrl::ShowAllShipParts() {
    while (b_ShowAllShips) {
        // By index: the list is only read, but a reference must not be held across a wait.
        for (std::size_t i = 0; i < go_Ship_Parts_Array.size(); ++i) {
            if (GameObject* part = go_Ship_Parts_Array[i].get()) part->SetActive(true);
            co_await Wait(PART_SHOW_SECONDS);
            if (GameObject* part = go_Ship_Parts_Array[i].get()) part->SetActive(false);
            co_await Wait(PART_HIDE_SECONDS);
        }
        co_await Wait(CYCLE_PAUSE_SECONDS);
    }
}

}  // namespace pi
