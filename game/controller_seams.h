#pragma once
// What the game controller needs from controllers that live in other folders (the
// item buttons, the bonus generator, the full-screen advertisement). The controller
// knows them only through these small interfaces, so those folders depend on the
// game and never the other way round. A scene plugs a controller in with
//   gm.ctrl_ItemButtonManager = InterfaceRef<ItemCountSource>(itemButtons);
// and any of them may stay empty: the controller then skips what it would ask of it.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

/// The in-game item counts, by in-game slot (0 big hand needle .. 4 toilet).
class ItemCountSource {
public:
    virtual ~ItemCountSource() = default;
    /// The count held in slot `_index` (0..4).
    virtual int GetCurrentHaveItesm(int _index) = 0;
};

/// The falling bonus items of a game.
class BonusGenerator {
public:
    virtual ~BonusGenerator() = default;
    /// Starts the bonus item generation (it stops by itself outside START).
    virtual void StartGenerateItems() = 0;
};

/// The game scene's full-screen advertisement.
class FullScreenAdSource {
public:
    virtual ~FullScreenAdSource() = default;
    /// Shows the full-screen advertisement when one is loaded; nothing otherwise.
    virtual void ShowFullAdmobScreen() = 0;
};

/// A checked reference to a component seen through interface I: reads as null once
/// the component's object has been destroyed, like Ref<T>.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    /// Refers to `target`, a component that implements I.
    template <class T>
        requires(std::is_base_of_v<Component, T> && std::is_base_of_v<I, T>)
    InterfaceRef(T& target) : owner_(static_cast<Component&>(target)), iface_(static_cast<I*>(&target)) {}

    /// The target, or null when unset or destroyed.
    I* get() const { return owner_ ? iface_ : nullptr; }
    I* operator->() const {
        I* p = get();
        assert(p && "InterfaceRef used after its object was destroyed");
        return p;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Component> owner_;
    I* iface_ = nullptr;
};

}  // namespace pi
