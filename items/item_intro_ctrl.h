#pragma once
// ItemIntroCtrl: the first time a game starts with an item in hand, its button says what
// it is and what it does, one item at a time, in a callout pointing at the button. Each
// item is introduced once per record (bits of a key of the game's own, written as the
// callout shows), and never while the first game's hints still have the screen.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/widgets.h"

namespace pi {

class FirstGameHintsCtrl;
class ItemButtonManagerCtrl;

class ItemIntroCtrl : public Behaviour {
public:
    static constexpr float SECONDS = 4.0f;  // long enough to read two lines in two languages

    // ---- scene settings ----
    Ref<ItemButtonManagerCtrl> ctrl_Items;
    Ref<FirstGameHintsCtrl> ctrl_Hints;
    Ref<GameObject> go_Callout;  // the callout, hidden between intros
    Ref<Text> txt_Callout;
    Ref<GameObject> go_Pointer;           // moved over the button being introduced
    std::vector<std::string> str_Intros;  // by in-game slot
    std::vector<float> f_ButtonX;         // the buttons' canvas x, by slot (the pointer's place)

    void Start() override;
    void Update() override;
    /// The slot being introduced now, -1 for none.
    int showing() const { return showing_; }

private:
    Sequence Introduce(std::vector<int> slots);
    bool started_ = false;
    int showing_ = -1;
};

}  // namespace pi
