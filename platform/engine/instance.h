#pragma once
// Single shared instance of a class: the newest one created registers itself,
// and reading Instance() with none registered creates a bare, registered one.
#include <memory>

namespace pi {

template <class T>
class SingleInstance {
public:
    /// The registered instance; creates and registers a bare one when none is.
    static T& Instance() {
        if (current_ == nullptr) {
            bare_ = std::make_unique<T>();  // its constructor registers it
        }
        return *current_;
    }
    /// True when an instance is registered (reading Instance() would not create one).
    static bool HasInstance() { return current_ != nullptr; }

protected:
    SingleInstance() { current_ = static_cast<T*>(this); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() {
        if (current_ == static_cast<T*>(this)) current_ = nullptr;
    }

private:
    static inline T* current_ = nullptr;
    static inline std::unique_ptr<T> bare_;
};

}  // namespace pi
