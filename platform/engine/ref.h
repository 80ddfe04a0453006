#pragma once
// A checked reference to a GameObject or to a component: reads as null once the
// object has been destroyed, so nothing ever dangles.
//
// A Ref keeps a pointer to its object's World to check the handle, so it must not
// outlive that World: drop Refs held outside the scene (statics, systems) before
// the Engine that owns the world goes. Objects of a world are all destroyed before
// the world itself, so Refs between them are always safe.
#include <cassert>
#include <type_traits>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace pi {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    Ref(T& target) { Set(&target); }

    /// The target, or null when unset or destroyed.
    T* get() const { return (world_ && world_->IsAlive(handle_)) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref used after its object was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }

private:
    void Set(T* target) {
        ptr_ = target;
        if (!target) return;
        GameObject* owner;
        if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) owner = const_cast<GameObject*>(target);
        else owner = &target->gameObject();
        world_ = &owner->world();
        handle_ = owner->handle();
    }
    World* world_ = nullptr;
    ObjectHandle handle_{};
    T* ptr_ = nullptr;
};

}  // namespace pi
