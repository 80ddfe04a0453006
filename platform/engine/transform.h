#pragma once
// Position and scale with a parent; world values are derived from the parent chain.
// World objects use world units (y up); canvas objects use canvas pixels (y down).
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace pi {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    /// World position (parent chain applied).
    Vec3 position() const;
    /// Sets the world position.
    void SetPosition(Vec3 world);
    Vec3 localPosition() const { return local_; }
    void SetLocalPosition(Vec3 p) { local_ = p; }
    /// World scale (product of the chain).
    Vec3 lossyScale() const;
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    /// Rotation about z in degrees (drawing only).
    float rotation() const;
    float localRotation() const { return rotation_; }
    void SetLocalRotation(float degrees) { rotation_ = degrees; }

    /// Extra offset and scale driven by animations, applied when drawing only.
    Vec3 animOffset{};
    Vec3 animScale = Vec3::One();
    float animRotation = 0;

    /// The parent object, or null.
    GameObject* parent() const;
    /// Re-parents, keeping the world position.
    void SetParent(GameObject* parent);
    /// Children in the order they were attached (live ones only).
    std::vector<GameObject*> children() const;
    GameObject& gameObject() const { return owner_; }

private:
    friend class World;
    GameObject& owner_;
    Vec3 local_{};
    Vec3 scale_ = Vec3::One();
    float rotation_ = 0;
    ObjectHandle parent_{};
    std::vector<ObjectHandle> children_;
};

}  // namespace pi
