#include "items/txt_message_ctrl.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

namespace pi {

void Txt_Message_Ctrl::ShowAnyMessage(std::string _str, float _during_time) {
    // The engine keeps sequences of a hidden object alive, so a hide left over from a
    // message that something else took off screen is cancelled too: only the newest
    // message decides when the box goes.
    StopSequence(hide_);
    hide_ = {};
    f_During_time = _during_time;
    if (Text* t = txt_Message.get()) t->SetText(std::move(_str));
    gameObject().SetActive(true);
    hide_ = StartSequence(*this, HideAfterDuring());
}

Sequence Txt_Message_Ctrl::HideAfterDuring() {
    co_await Wait(f_During_time);
    gameObject().SetActive(false);
}

}  // namespace pi
