#pragma once
// Single shared instance of a class: the newest one created registers itself, a
// destroyed one unregisters, and reading Instance() with none registered creates a
// bare, registered one (for a behaviour: on a new object of the live scene).
#include <memory>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace pi {

template <class T>
class SingleInstance {
public:
    /// The registered instance. With none registered it creates and registers a bare
    /// one: a behaviour on a new object "bare instance" of the current world (its Awake
    /// runs at once, its fields at their defaults), any other class on the heap. Main
    /// thread only. During a scene's teardown an OnDestroy that reads Instance() after
    /// the registered one has gone gets such a bare instance; the teardown destroys it
    /// with the rest (DestroyAll repeats while OnDestroy creates objects).
    static T& Instance() {
        if (current_ == nullptr) {
            if constexpr (std::is_base_of_v<Component, T>) {
                Engine::Current().world().CreateObject("bare instance").template AddComponent<T>();
            } else {
                bare_ = std::make_unique<T>();  // its constructor registers it
            }
        }
        // Registered by the base constructor; the object is whole by now, so the cast is safe.
        return *static_cast<T*>(current_);
    }
    /// True when an instance is registered (reading Instance() would not create one).
    static bool HasInstance() { return current_ != nullptr; }

protected:
    SingleInstance() { current_ = this; }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() {
        if (current_ == this) current_ = nullptr;
    }

private:
    // The base, not T: during construction and destruction `this` is not yet (or no
    // longer) a T, and casting it then is undefined.
    static inline SingleInstance* current_ = nullptr;
    static inline std::unique_ptr<T> bare_;
};

}  // namespace pi
