#pragma once
// A scene object: name, tag, active flag, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/tag.h"
#include "platform/engine/transform.h"

namespace pi {

class World;

class GameObject {
public:
    GameObject(World& world, ObjectHandle handle, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Tag tag;

    ObjectHandle handle() const { return handle_; }
    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// The object's own active flag.
    bool activeSelf() const { return active_; }
    /// Active and every parent active: only such objects update, draw and touch.
    bool activeInHierarchy() const;
    void SetActive(bool active) { active_ = active; }
    /// True once Destroy has been asked for (the object still exists until the frame ends).
    bool destroyRequested() const { return destroyAt_ >= 0; }

    /// Attaches a new component; behaviours get Awake at once, or at the end of the
    /// scene or template build in progress.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        static_cast<Component&>(ref).typeKey_ = ComponentTypeKey<T>();
        Attach(std::move(owned));
        return ref;
    }

    /// First component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            for (const auto& c : components_)
                if (c->typeKey_ == ComponentTypeKey<std::remove_cv_t<T>>()) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    /// First component of type T on this object or any descendant (depth first), or null.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : transform_.children())
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    /// Every component of type T on this object and its descendants.
    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        CollectInChildren(out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    template <class T>
    void CollectInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : transform_.children()) child->CollectInChildren(out);
    }
    void Attach(std::unique_ptr<Component> component);

    World& world_;
    ObjectHandle handle_;
    Transform transform_;
    bool active_ = true;
    double destroyAt_ = -1;       // clock time at which a requested destroy happens
    std::uint64_t sequence_ = 0;  // place in creation order
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace pi
