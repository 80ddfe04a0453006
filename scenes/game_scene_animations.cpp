// The game scene's animation controllers: the chief, poops, needles, the player and
// the banners.
#include "scenes/game_scene_animations.h"

#include "game/game_result_event_handler.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "presentation/exit_animation_ctrl.h"
#include "presentation/hide_animation_ctrl.h"

namespace pi::game_scene {
namespace {

// Looks only at the components of the animator's own object, not at its children. Colliders are
// disabled rather than removed, so the component list does not change while the loop walks it.
void SwitchCollidersOff(Animator& a) {
    for (const auto& c : a.gameObject().components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get())) collider->SetEnabled(false);
}

// `index` counts only the SoundPlayers, in component order, so the order in which an object's
// sounds are added decides which one plays. An index past the last one plays nothing, which lets a
// banner without a sound use the same event.
void PlaySoundOf(Animator& a, std::size_t index) {
    std::size_t i = 0;
    for (const auto& c : a.gameObject().components())
        if (auto* s = dynamic_cast<SoundPlayer*>(c.get()); s && i++ == index) {
            s->Play();
            return;
        }
}

// A picture that flashes in, grows, fades from `fadeFrom` seconds and destroys its
// object when it ends: how poops explode and needles hit.
AnimState Burst(const std::string& name, const std::string& frame, float length, Curve scale, float fadeFrom) {
    AnimState s{.name = name, .length = length};
    s.frames = {frame};
    s.scale = std::move(scale);
    // `fadeFrom` has to stay below `length`, or the two keys are out of order. The poop's 0.15 and
    // 0.45 leave 0.3 seconds of fading.
    s.alpha = Curve::Line(fadeFrom, 1, length, 0);
    s.next = "";
    s.exitHooks.push_back(std::make_shared<ExitAnimationCtrl>());
    return s;
}

}  // namespace

std::shared_ptr<const AnimatorController> ChiefAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle{.name = "Idle", .length = 1.2f, .loop = true};
    // First and last keys are equal, here and in the other looping curves, so the loop restarts
    // without a jump.
    idle.scale = {{{0, 1}, {0.6f, 1.04f}, {1.2f, 1}}};
    idle.rotation = {{{0, -3}, {0.6f, 3}, {1.2f, -3}}};
    AnimState win{.name = "Win", .length = 0.6f, .loop = true};
    win.frames = {"chief_win"};
    win.offsetY = {{{0, 0}, {0.3f, 0.25f}, {0.6f, 0}}};
    win.scale = {{{0, 1}, {0.3f, 1.1f}, {0.6f, 1}}};
    AnimState destroyed{.name = "Destroyed", .length = 1.6f};
    destroyed.frames = {"chief_hurt"};
    // Shakes 12 degrees each way for half a second, then tips over to 40 while the scale and alpha
    // curves, which turn at the same 0.5, shrink and fade it.
    destroyed.rotation = {{{0, 0}, {0.1f, -12}, {0.2f, 12}, {0.3f, -12}, {0.4f, 12}, {0.5f, 0}, {1.6f, 40}}};
    destroyed.scale = {{{0, 1}, {0.5f, 1.1f}, {1.6f, 0.2f}}};
    destroyed.alpha = Curve::Line(0.5f, 1, 1.6f, 0);
    // A jump: squashed as it lands, a little overshoot, back to idle.
    AnimState hop{.name = "Hop", .length = 0.22f};
    hop.scale = {{{0, 0.8f}, {0.08f, 1.12f}, {0.22f, 1}}};
    hop.offsetY = {{{0, -0.12f}, {0.08f, 0.06f}, {0.22f, 0}}};
    hop.next = "Idle";
    c->states = {idle, win, destroyed, hop};
    c->entry = "Idle";
    c->transitions.push_back({.from = "Idle", .to = "Hop", .trigger = "tri_Hop"});
    // A hop that lands within 0.22 seconds of the last one starts the squash again instead of
    // being ignored.
    c->transitions.push_back({.from = "Hop", .to = "Hop", .trigger = "tri_Hop"});
    // Entered from any state, while "tri_Hop" is accepted only in Idle and Hop, so a late hop
    // cannot break off the laugh or the destruction.
    c->transitions.push_back({.from = "", .to = "Win", .trigger = "tri_ButtockWin"});
    c->transitions.push_back({.from = "", .to = "Destroyed", .trigger = "tri_ButtockDestroy"});
    return c;
}

std::shared_ptr<const AnimatorController> HopPuffAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState puff{.name = "Puff", .length = 0.35f};
    puff.scale = Curve::Line(0, 0.6f, 0.35f, 1.4f);
    // Ends fully transparent. Unlike Burst, this state has no exit hook, so it does not destroy
    // its object itself.
    puff.alpha = Curve::Line(0, 0.9f, 0.35f, 0);
    c->states = {puff};
    c->entry = "Puff";
    return c;
}

std::shared_ptr<const AnimatorController> PoopAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState fall{.name = "Fall", .length = 0.8f, .loop = true};
    fall.rotation = {{{0, -8}, {0.4f, 8}, {0.8f, -8}}};
    AnimState explode = Burst("Explode", "explosion", 0.45f, Curve::Line(0, 1, 0.45f, 1.6f), 0.15f);
    // An explosion touches nothing: standing where it hit, it must not hit again.
    explode.events.push_back({0.0f, SwitchCollidersOff});
    c->states = {fall, explode};
    c->entry = "Fall";
    // Leaves only from Fall, so a second trigger during the burst does not start it again.
    c->transitions.push_back({.from = "Fall", .to = "Explode", .trigger = "tri_PoopExplosion"});
    return c;
}

std::shared_ptr<const AnimatorController> NeedleAnimation() {
    auto c = std::make_shared<AnimatorController>();
    // Entry 0 of the needle's sounds is its launch, played by the first state.
    AnimState launch{.name = "Launch", .length = 0.1f};
    launch.events.push_back({0.0f, [](Animator& a) { PlaySoundOf(a, 0); }});
    launch.next = "Fly";
    AnimState fly{.name = "Fly", .length = 0.3f, .loop = true};
    fly.scale = {{{0, 1}, {0.15f, 1.06f}, {0.3f, 1}}};
    AnimState hitOther = Burst("HitOther", "splat", 0.35f, Curve::Line(0, 1, 0.35f, 1.4f), 0.1f);
    // Swells to 2.2 by 0.2 seconds and begins to fade at 0.25, just after the peak, so the hit is
    // seen at full size first.
    AnimState hitCenter = Burst("HitCenter", "explosion", 0.6f, {{{0, 1}, {0.2f, 2.2f}, {0.6f, 1.8f}}}, 0.25f);
    hitCenter.rotation = Curve::Line(0, 0, 0.6f, 180);
    c->states = {launch, fly, hitOther, hitCenter};
    c->entry = "Launch";
    // A needle hits once, so the hit states may be entered from any state.
    c->transitions.push_back({.from = "", .to = "HitOther", .trigger = "tri_HitOther"});
    c->transitions.push_back({.from = "", .to = "HitCenter", .trigger = "tri_HitCenter"});
    return c;
}

std::shared_ptr<const AnimatorController> PlayerAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle{.name = "Idle", .length = 1.0f, .loop = true};
    idle.scale = {{{0, 1}, {0.5f, 1.03f}, {1.0f, 1}}};
    AnimState walk{.name = "Walk", .length = 0.4f, .loop = true};
    walk.frames = {"player_walk1", "player_walk2"};
    walk.offsetY = {{{0, 0}, {0.1f, 0.05f}, {0.2f, 0}, {0.3f, 0.05f}, {0.4f, 0}}};
    AnimState win{.name = "Win", .length = 0.5f, .loop = true};
    win.frames = {"player_win"};
    win.offsetY = {{{0, 0}, {0.25f, 0.3f}, {0.5f, 0}}};
    AnimState die{.name = "Die", .length = 0.6f};
    die.frames = {"player_die"};
    die.offsetY = {{{0, 0}, {0.2f, 0.2f}, {0.6f, -0.1f}}};
    c->states = {idle, walk, win, die};
    c->entry = "Idle";
    // clang-format off
    c->transitions.push_back({.from = "Idle", .to = "Walk", .param = "f_Speed", .compare = AnimTransition::Compare::Greater, .threshold = 0.1f});
    // Shares its threshold with the way into Walk, so at exactly 0.1 neither fires. A negative
    // "f_Speed" counts as standing, so it must carry the size of the speed, not its direction.
    c->transitions.push_back({.from = "Walk", .to = "Idle", .param = "f_Speed", .compare = AnimTransition::Compare::Less, .threshold = 0.1f});
    // clang-format on
    c->transitions.push_back({.from = "", .to = "Win", .trigger = "tri_Win"});
    c->transitions.push_back({.from = "", .to = "Die", .trigger = "tri_Die"});
    return c;
}

// The ready banner pops in, stays and hides itself; the win and lose banners pop in
// and, when their animation ends, open the result panel.
std::shared_ptr<const AnimatorController> BannerAnimation(const std::string& trigger, bool opensResult) {
    auto c = std::make_shared<AnimatorController>();
    // Sets no alpha or scale of its own; a banner starts out of sight because Banner() makes its
    // object inactive.
    AnimState hidden{.name = "Hidden", .length = 1.0f, .loop = true};
    AnimState show{.name = "Show", .length = opensResult ? 2.6f : 3.0f};
    // The later keys are counted back from the end: the ready banner's 3.0 seconds hold full size
    // from 0.4 to 2.6, then shrink to 0.6. A length under 0.8 would put the keys out of order.
    show.scale = {
        {{0, 0.2f}, {0.25f, 1.15f}, {0.4f, 1}, {show.length - 0.4f, 1}, {show.length, opensResult ? 1.0f : 0.6f}}};
    show.alpha = {{{0, 0}, {0.2f, 1}, {show.length - 0.3f, 1}, {show.length, opensResult ? 1.0f : 0.0f}}};
    show.events.push_back({0.0f, [](Animator& a) { PlaySoundOf(a, 0); }});  // the banner's sting, if it has one
    if (opensResult) {
        // Placed at the very end of the state, with scale and alpha still at 1, so the banner is
        // in full view when the panel is called for.
        show.events.push_back({show.length, GameResultEventHandler::OnAnimationEvent});
    } else {
        show.exitHooks.push_back(std::make_shared<HideAnimationCtrl>());
    }
    // Returning to Hidden makes the banner ready for another showing, since the trigger is
    // accepted only there.
    show.next = "Hidden";
    c->states = {hidden, show};
    c->entry = "Hidden";
    c->transitions.push_back({.from = "Hidden", .to = "Show", .trigger = trigger});
    return c;
}

}  // namespace pi::game_scene
