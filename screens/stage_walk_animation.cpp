/*
 * Builds animator controllers in code. Canvas positions become offsets from the figure's start,
 * keyed over time into a walking and a standing state per step. A trigger leads from idle into a
 * walk, whose `next` names the standing state that follows. Timed events in the walk look up the
 * map's controller on the animator's own object, so the map advances only as the walk plays.
 */
#include "screens/stage_walk_animation.h"

#include <cmath>
#include <string>

#include "screens/game_step_manager_ctrl.h"

namespace pi {
namespace {

GameStepManagerCtrl* MapOf(Animator& a) { return a.gameObject().GetComponent<GameStepManagerCtrl>(); }

// `n` may be at most 9, the size of steps. With the default layout, n = 3 gives walkEnd = 1.35 s
// and a length of 2.15 s.
AnimState WalkTo(const StageWalkLayout& L, int n) {
    AnimState s;
    s.name = "Walk_" + std::to_string(n);
    const float walkEnd = static_cast<float>(n) * L.secondsPerStep;
    s.length = walkEnd + L.arrivalSeconds;
    // Through every step on the way, with a hop between two steps.
    auto at = [&](int k) { return k == 0 ? Vec2{} : L.steps[static_cast<std::size_t>(k - 1)] - L.start; };
    for (int k = 0; k <= n; ++k) {
        const float t = static_cast<float>(k) * L.secondsPerStep;
        // Keys go in by rising time: for k = 1 the raised midpoint at 0.225 s, then the step
        // itself at 0.45 s.
        if (k > 0) {
            const Vec2 mid = (at(k - 1) + at(k)) * 0.5f;
            const float tm = t - L.secondsPerStep * 0.5f;
            s.offsetX.keys.push_back({tm, mid.x});
            s.offsetY.keys.push_back({tm, mid.y - L.hopPixels});
        }
        s.offsetX.keys.push_back({t, at(k).x});
        s.offsetY.keys.push_back({t, at(k).y});
    }
    // Arrival: a small bounce on the step.
    s.scale.keys = {{0, 1}, {walkEnd, 1}, {walkEnd + 0.12f, 1.18f}, {walkEnd + 0.3f, 1}};
    // Frames count as equal slices, sampled at their middles. For n = 3, 2.15 / 0.15 rounds to 14
    // slices: 0 to 8 walk, 9 to 13 stand.
    const int slots = std::max(1, static_cast<int>(std::lround(s.length / L.frameSeconds)));
    for (int j = 0; j < slots; ++j) {
        const float t = (static_cast<float>(j) + 0.5f) * s.length / static_cast<float>(slots);
        s.frames.push_back(t < walkEnd ? (j % 2 == 0 ? "player_walk1" : "player_walk2") : "player_stand");
    }
    // The steps walked past are the stages already won.
    for (int k = 1; k < n; ++k)
        s.events.push_back({static_cast<float>(k) * L.secondsPerStep, [k](Animator& a) {
                                if (GameStepManagerCtrl* map = MapOf(a)) map->SetAchievementCourse(k);
                            }});
    if (n == GameStepManagerCtrl::STEP_COUNT && L.finalStageControls)
        s.events.push_back({walkEnd, [controls = L.finalStageControls](Animator&) {
                                if (GameObject* g = controls.get()) g->SetActive(true);
                            }});
    s.events.push_back({s.length, [](Animator& a) {
                            if (GameStepManagerCtrl* map = MapOf(a)) map->MoveGameStage();
                        }});
    s.next = "Stand_" + std::to_string(n);
    return s;
}

// The position equals the walk's last key, so the figure does not jump at the handover. The bob
// starts and ends at p.y, which keeps the loop seamless.
AnimState StandOn(const StageWalkLayout& L, int n) {
    AnimState s;
    s.name = "Stand_" + std::to_string(n);
    s.length = 1.2f;
    s.loop = true;
    const Vec2 p = L.steps[static_cast<std::size_t>(n - 1)] - L.start;
    s.offsetX = Curve::Constant(p.x);
    s.offsetY = {{{0, p.y}, {0.6f, p.y - 10}, {1.2f, p.y}}};
    s.frames = {"player_stand"};
    return s;
}

}  // namespace

std::shared_ptr<AnimatorController> MakeStageWalkController(const StageWalkLayout& layout) {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle;
    idle.name = "Idle";
    idle.length = 1;
    idle.loop = true;
    idle.frames = {"player_stand"};
    c->states.push_back(idle);
    c->entry = "Idle";
    for (int n = 1; n <= GameStepManagerCtrl::STEP_COUNT; ++n) {
        c->states.push_back(WalkTo(layout, n));
        c->states.push_back(StandOn(layout, n));
        // Each trigger acts from Idle alone; no transition leaves a walk for another one.
        c->transitions.push_back(
            {.from = "Idle", .to = "Walk_" + std::to_string(n), .trigger = "tri_Step_" + std::to_string(n)});
    }
    return c;
}

// Must stay equal to the length set in WalkTo: for step 9, 9 * 0.45 + 0.8 = 4.85 s.
float StageWalkSeconds(const StageWalkLayout& layout, int n) {
    return static_cast<float>(n) * layout.secondsPerStep + layout.arrivalSeconds;
}

// No transition leads to the pop, so it has to be played by its state name.
std::shared_ptr<AnimatorController> MakeMarkCheckController() {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle;
    idle.name = "Mark_Idle";
    idle.length = 1;
    idle.loop = true;
    AnimState pop;
    pop.name = GameStepManagerCtrl::MARK_CHECK_STATE;
    pop.length = 0.45f;
    pop.scale = {{{0, 0}, {0.25f, 1.35f}, {0.45f, 1}}};
    pop.alpha = {{{0, 0}, {0.15f, 1}}};
    pop.rotation = {{{0, -25}, {0.25f, 8}, {0.45f, 0}}};
    c->states = {idle, pop};
    c->entry = "Mark_Idle";
    return c;
}

}  // namespace pi
