#include "game/needle_hit_zone.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"

namespace pi {
namespace {

constexpr const char* kBodyTag = "Buttock";
constexpr const char* kCentreTag = "Buttock_Center";

bool Overlap(const WorldBox& a, const WorldBox& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// When, as a fraction of the step, a box moving by `motion` and now at `now` first touched `zone`
// (0 when it already touched at the step's start).
float EntryTime(const WorldBox& now, Vec2 motion, const WorldBox& zone) {
    float entry = 0.0f;
    const float starts[2] = {now.min.x - motion.x, now.min.y - motion.y};
    const float ends[2] = {now.max.x - motion.x, now.max.y - motion.y};
    const float zoneMin[2] = {zone.min.x, zone.min.y};
    const float zoneMax[2] = {zone.max.x, zone.max.y};
    const float move[2] = {motion.x, motion.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (ends[axis] >= zoneMin[axis] && starts[axis] <= zoneMax[axis]) continue;  // touching on this axis already
        if (move[axis] == 0.0f) return std::numeric_limits<float>::infinity();
        // Moving up the leading edge is the top, moving down the bottom.
        const float gap = move[axis] > 0 ? zoneMin[axis] - ends[axis] : zoneMax[axis] - starts[axis];
        entry = std::max(entry, gap / move[axis]);
    }
    return entry;
}

}  // namespace

WorldBox WorldBoxOf(const Collider2D& collider) {
    const Transform& t = collider.gameObject().transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    const Collider2D::Def& d = collider.def();
    const Vec2 centre{p.x + d.offset.x * s.x, p.y + d.offset.y * s.y};
    const Vec2 half = d.shape == Collider2D::Shape::Circle
                          ? Vec2{d.radius * std::max(std::fabs(s.x), std::fabs(s.y)),
                                 d.radius * std::max(std::fabs(s.x), std::fabs(s.y))}
                          : Vec2{d.size.x * std::fabs(s.x) * 0.5f, d.size.y * std::fabs(s.y) * 0.5f};
    return {centre - half, centre + half};
}

int FirstZoneHit(const WorldBox& needle, Vec2 stepMotion, std::span<const HitZone> zones) {
    const float centreLine = (needle.min.x + needle.max.x) * 0.5f;
    int best = -1;
    float bestEntry = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const HitZone& zone = zones[i];
        if (!Overlap(needle, zone.box)) continue;
        // Aimed into the cleft: a centre hit, however the cheek edges were grazed on the way.
        if (zone.centre && centreLine >= zone.box.min.x && centreLine <= zone.box.max.x) return static_cast<int>(i);
        const float entry = EntryTime(needle, stepMotion, zone.box);
        const bool earlier = entry < bestEntry;
        const bool tieToBody =
            entry == bestEntry && best >= 0 && zones[static_cast<std::size_t>(best)].centre && !zone.centre;
        if (best < 0 || earlier || tieToBody) {
            best = static_cast<int>(i);
            bestEntry = entry;
        }
    }
    return best;
}

std::string ChiefPartHit(const Collider2D& needle, Vec2 stepMotion, const Collider2D& touched) {
    // The chief is the body part's object; the centre zone is one of its children.
    GameObject* chief = &touched.gameObject();
    if (touched.tag() == kCentreTag)
        if (GameObject* parent = chief->transform().parent()) chief = parent;
    std::vector<HitZone> zones;
    std::vector<const Collider2D*> colliders;
    for (const Collider2D* c : chief->GetComponentsInChildren<Collider2D>()) {
        const std::string& tag = c->tag();
        if (!c->enabled() || (tag != kBodyTag && tag != kCentreTag)) continue;
        zones.push_back({WorldBoxOf(*c), tag == kCentreTag});
        colliders.push_back(c);
    }
    const int hit = FirstZoneHit(WorldBoxOf(needle), stepMotion, zones);
    return hit < 0 ? touched.tag() : colliders[static_cast<std::size_t>(hit)]->tag();
}

}  // namespace pi
