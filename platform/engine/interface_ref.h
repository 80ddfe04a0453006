#pragma once
// A checked reference to a component seen through one of its interfaces.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

/// A checked reference to a component seen through interface I: reads as null once
/// the component's object has been destroyed, like Ref<T>.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    /// Refers to `target`, a component that implements I.
    template <class T>
    requires(std::is_base_of_v<Component, T>&& std::is_base_of_v<I, T>) InterfaceRef(T& target)
        : owner_(static_cast<Component&>(target)), iface_(static_cast<I*>(&target)) {}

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
