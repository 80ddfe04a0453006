#include "game/hit_fairness.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/collider_extents.h"
#include "game/game_manager_ctrl.h"
#include "game/player_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace pi {
namespace {

const Tag kPoopTag("Poop");

// Where a poop would be `dt` seconds after it was last seen, had nothing stopped it.
FieldPoop FollowOn(const FieldPoop& p, double seenAt, double dt) {
    FieldPoop q = p;
    const float t = static_cast<float>(dt);
    q.y = p.y + p.vy * t - 0.5f * p.gravity * t * t;
    q.vy = p.vy - p.gravity * t;
    q.x =
        p.sways ? p.swayCentre + p.swayDelta * std::sin(static_cast<float>(seenAt + dt) * p.swaySpeed) : p.x + p.vx * t;
    return q;
}

// Rules out the places where the player would touch `p`.
void RuleOut(const FieldRecording& r, const FieldPoop& p, float cell, std::vector<char>& open) {
    const float dy = std::fabs(p.y - r.playerY) - r.playerHalfH;
    if (dy >= p.halfH) return;
    // Boxes overlap across the whole width; the round edge of a poop reaches less far above and below.
    float reach = r.playerHalfW + p.halfW;
    if (p.round && dy > 0) reach = r.playerHalfW + std::sqrt(p.halfW * p.halfW - dy * dy);
    const int n = static_cast<int>(open.size());
    const int a = std::max(0, static_cast<int>(std::floor((p.x - reach - r.minX) / cell)) + 1);
    const int b = std::min(n - 1, static_cast<int>(std::ceil((p.x + reach - r.minX) / cell)) - 1);
    for (int i = a; i <= b; ++i) open[static_cast<std::size_t>(i)] = 0;
}

int CellOf(const FieldRecording& r, float x, float cell, int n) {
    return std::clamp(static_cast<int>(std::lround((x - r.minX) / cell)), 0, n - 1);
}

// True when some path from the player's place at step `from` avoids every poop up to step `to`.
bool Avoidable(const FieldRecording& r, std::size_t from, std::size_t to, float cell) {
    const int n = std::max(1, static_cast<int>(std::floor((r.maxX - r.minX) / cell)) + 1);
    std::vector<char> open(static_cast<std::size_t>(n), 0), grown(open.size());
    const int start = CellOf(r, r.steps[from].playerX, cell, n);
    open[static_cast<std::size_t>(start)] = 1;
    struct Seen {
        FieldPoop poop;
        double at;
    };
    std::unordered_map<std::uint64_t, Seen> last;  // every poop met so far, as last seen
    double carry = 0;                              // movement not yet a whole cell
    for (std::size_t s = from; s <= to; ++s) {
        const FieldStep& step = r.steps[s];
        if (s > from) {
            carry += r.speed * (step.time - r.steps[s - 1].time) / cell;
            const int reach = static_cast<int>(carry);
            carry -= reach;
            if (reach > 0) {
                // Every place within `reach` cells of an open one is open now (before the poops rule some out).
                std::fill(grown.begin(), grown.end(), 0);
                int lastOpen = -1000000;
                for (int i = 0; i < n; ++i) {
                    if (open[static_cast<std::size_t>(i)]) lastOpen = i;
                    if (i - lastOpen <= reach) grown[static_cast<std::size_t>(i)] = 1;
                }
                lastOpen = 1000000;
                for (int i = n - 1; i >= 0; --i) {
                    if (open[static_cast<std::size_t>(i)]) lastOpen = i;
                    if (lastOpen - i <= reach) grown[static_cast<std::size_t>(i)] = 1;
                }
                open.swap(grown);
            }
        }
        // Where the player stood at the start is given, whatever touched it there (that is a hit of its own).
        const bool atStart = s == from;
        for (const FieldPoop& p : step.poops) {
            last[p.id] = {p, step.time};
            if (!atStart) RuleOut(r, p, cell, open);
        }
        // Poops gone since (burst on the player, most of all) fall on as if they had missed;
        // but one that burst in an earlier hit is that hit's, taken already: it blocks nothing.
        const bool earlierHit = step.hit && s < to && s > from;
        for (auto it = last.begin(); it != last.end();) {
            const Seen& seen = it->second;
            if (earlierHit && seen.at == r.steps[s - 1].time) {
                it = last.erase(it);
                continue;
            }
            if (seen.at < step.time) {
                const FieldPoop now = FollowOn(seen.poop, seen.at, step.time - seen.at);
                if (now.y + now.halfH < r.playerY - r.playerHalfH) {  // below the player: done with it
                    it = last.erase(it);
                    continue;
                }
                RuleOut(r, now, cell, open);
            }
            ++it;
        }
        // Where the player really stood unhurt was safe, whatever the record shows there (a
        // poop it touched without a hit being counted): the real path is always one way on.
        if (s < to && !step.hit) open[static_cast<std::size_t>(CellOf(r, step.playerX, cell, n))] = 1;
        if (std::find(open.begin(), open.end(), 1) == open.end()) return false;
    }
    return true;
}

}  // namespace

FairnessReport CheckHits(const FieldRecording& r, double lookBackSeconds, float cell) {
    FairnessReport report;
    std::size_t from = 0;
    for (std::size_t k = 0; k < r.steps.size(); ++k) {
        if (!r.steps[k].hit) continue;
        ++report.hits;
        while (r.steps[k].time - r.steps[from].time > lookBackSeconds) ++from;
        if (!Avoidable(r, from, k, cell)) {
            ++report.unavoidable;
            report.unavoidableAt.push_back(r.steps[k].time);
        }
    }
    return report;
}

void FieldRecorderCtrl::FixedUpdate() {
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (!player_) player_ = CurrentWorld().FindObjectOfType<PlayerCtrl>();
    PlayerCtrl* player = player_.get();
    const Collider2D* body = player ? player->gameObject().GetComponent<Collider2D>() : nullptr;
    if (!body) return;
    const bool hit = lives_ >= 0 && gm.f_PlayerLifeCount < lives_;
    lives_ = gm.f_PlayerLifeCount;
    if (gm.m_GameState != GAMESTATE::START && !hit) return;  // poops hurt only in START

    if (recording.steps.empty()) {
        const Vec2 half = HalfExtents(*body);
        const Camera& camera = Camera::Main();
        recording.playerY = ColliderCentre(*body).y;
        recording.playerHalfW = half.x;
        recording.playerHalfH = half.y;
        recording.speed = player->f_PlayerSpeed;
        recording.minX = camera.ViewportToWorldPoint({PlayerCtrl::VIEWPORT_MIN_X, 0, 0}).x;
        recording.maxX = camera.ViewportToWorldPoint({PlayerCtrl::VIEWPORT_MAX_X, 0, 0}).x;
    }
    FieldStep& step = recording.steps.emplace_back();
    step.time = CurrentTime().time;
    step.playerX = player->transform().position().x;
    step.hit = hit;
    for (GameObject* g : CurrentWorld().FindGameObjectsWithTag(kPoopTag)) {
        const Collider2D* c = g->GetComponent<Collider2D>();
        const Rigidbody2D* rb = g->GetComponent<Rigidbody2D>();
        if (!c || !c->enabled() || !rb || g->destroyRequested()) continue;
        FieldPoop p;
        p.id = (static_cast<std::uint64_t>(g->handle().index) << 32) | g->handle().generation;
        const Vec2 centre = ColliderCentre(*c), half = HalfExtents(*c);
        p.x = centre.x;
        p.y = centre.y;
        p.halfW = half.x;
        p.halfH = half.y;
        p.round = c->def().shape == Collider2D::Shape::Circle;
        p.vx = rb->velocity().x;
        p.vy = rb->velocity().y;
        p.gravity = rb->isKinematic() ? 0.0f : 9.81f * rb->gravityScale();
        if (const auto* ctrl = g->GetComponent<PoopEnemyCtrl>();
            ctrl && (ctrl->b_PingPong_Movement || ctrl->b_Diffusion_Movement)) {
            p.sways = true;
            p.swayCentre = ctrl->startPos.x;
            p.swayDelta = ctrl->delta;
            p.swaySpeed = ctrl->speed;
        }
        step.poops.push_back(p);
    }
}

}  // namespace pi
