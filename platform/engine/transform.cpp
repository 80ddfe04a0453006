/*
 * Computes world position, scale and rotation by recursion up the parent chain at each read, with
 * nothing cached. A parent's scale stretches the child's offset, but its rotation does not turn
 * it. Links are handles, and one the world no longer resolves counts as absent.
 */
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace pi {

GameObject* Transform::parent() const { return owner_.world().Get(parent_); }

Vec3 Transform::position() const {
    GameObject* p = parent();
    if (p == nullptr) return local_;
    const Transform& pt = p->transform();
    return pt.position() + Mul(pt.lossyScale(), local_);
}

void Transform::SetPosition(Vec3 world) {
    GameObject* p = parent();
    if (p == nullptr) {
        local_ = world;
        return;
    }
    const Vec3 origin = p->transform().position();
    const Vec3 s = p->transform().lossyScale();
    const Vec3 d = world - origin;
    // Inverts position(): for world 10 under a parent at 4 with scale 2 it stores 3, since 4 + 2 *
    // 3 = 10. An axis of zero scale has no inverse and stores 0.
    local_ = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 Transform::lossyScale() const {
    GameObject* p = parent();
    return p == nullptr ? scale_ : Mul(p->transform().lossyScale(), scale_);
}

float Transform::rotation() const {
    GameObject* p = parent();
    return p == nullptr ? rotation_ : p->transform().rotation() + rotation_;
}

void Transform::SetParent(GameObject* newParent) {
    const Vec3 world = position();
    if (GameObject* old = parent()) {
        auto& siblings = old->transform().children_;
        std::erase(siblings, owner_.handle());
    }
    parent_ = newParent ? newParent->handle() : ObjectHandle{};
    if (newParent) newParent->transform().children_.push_back(owner_.handle());
    // Keeps the object where it stood; local scale and rotation stay as they are, so their world
    // values may change.
    SetPosition(world);
}

std::vector<GameObject*> Transform::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (ObjectHandle h : children_)
        if (GameObject* g = owner_.world().Get(h)) out.push_back(g);
    return out;
}

}  // namespace pi
