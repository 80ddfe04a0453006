#pragma once
// ExitAdLink: a screen's checked link to its ad placement, seen only as "show the
// exit advertisement". The placements live in a folder that builds on this one, so
// the small screens here hold this link and the scene plugs the placement in:
//   story.ctrl_AdmobBanner = ExitAdLink(banner);
// Like Ref<T>, it reads as empty once the placement's object is destroyed.
#include <functional>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class ExitAdLink {
public:
    ExitAdLink() = default;
    /// Links `placement`, any component with ShowFullAdmobScreen().
    template <class Placement>
    requires std::is_base_of_v<Component, Placement>
    explicit ExitAdLink(Placement& placement)
        : owner_(static_cast<Component&>(placement)), show_([p = &placement] { p->ShowFullAdmobScreen(); }) {}

    /// True while the placement is set and alive.
    explicit operator bool() const { return owner_.get() != nullptr; }
    /// Asks the placement for its exit advertisement; nothing when there is none.
    void ShowFullAdmobScreen() const {
        if (owner_) show_();
    }

private:
    Ref<Component> owner_;
    std::function<void()> show_;
};

}  // namespace pi
