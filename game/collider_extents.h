#pragma once
// The size of a trigger area in world units, as the autoplayer and the fairness check see it.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"

namespace pi {

/// Half extents of a collider in world units (its object's scale applied).
inline Vec2 HalfExtents(const Collider2D& c) {
    const Vec3 s = c.gameObject().transform().lossyScale();
    const auto& d = c.def();
    if (d.shape == Collider2D::Shape::Circle) {
        const float r = d.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        return {r, r};
    }
    return {d.size.x * std::fabs(s.x) * 0.5f, d.size.y * std::fabs(s.y) * 0.5f};
}

/// Centre of a collider in world units.
inline Vec2 ColliderCentre(const Collider2D& c) {
    const Vec3 p = c.gameObject().transform().position();
    const Vec3 s = c.gameObject().transform().lossyScale();
    return {p.x + c.def().offset.x * s.x, p.y + c.def().offset.y * s.y};
}

}  // namespace pi
