#pragma once
// Which part of the chief a needle hit when it reached two parts within one physics
// step (the cleft's centre zone sits right between the cheeks): decided by where the
// needle went, not by the order in which the physics engine lists the contacts.
#include <span>
#include <string>

#include "platform/engine/math.h"

namespace pi {

class Collider2D;

/// An axis-aligned box in world units.
struct WorldBox {
    Vec2 min, max;
};

/// One part of the chief a needle can hit.
struct HitZone {
    WorldBox box;
    bool centre = false;  // the "Buttock_Center" zone; otherwise the body ("Buttock")
};

/// The world box of a collider with its object's position and scale (the game never rotates colliders).
WorldBox WorldBoxOf(const Collider2D& collider);

/// Of the zones the needle's box overlaps now, the one it hit: a centre zone when the needle's centre line
/// runs inside it, else the zone its leading edge entered first while moving by `stepMotion` during the
/// last step (a tie goes to the body). -1 when it overlaps none.
int FirstZoneHit(const WorldBox& needle, Vec2 stepMotion, std::span<const HitZone> zones);

/// The tag of the part of the chief `needle` hit, when the physics reported its touch of `touched`: the
/// geometry above over every part of the touched chief, or the touched part's own tag when that decides nothing.
std::string ChiefPartHit(const Collider2D& needle, Vec2 stepMotion, const Collider2D& touched);

}  // namespace pi
