/*
 * Plays the game through scripted joystick values, shot requests and clicks on the item buttons.
 * At each decision, f_ReactionSeconds apart, Update calls Decide, which lists the poops as
 * Threats, scores positions across the player's range with Cost and returns the cheapest. Between
 * decisions Update steers towards that target and shoots when lined up. UseItems relies on the
 * threats and best cost Decide has just left, so it runs right after it.
 */
#include "game/game_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/buttocks_manager.h"
#include "game/collider_extents.h"
#include "game/game_inputs.h"
#include "game/game_manager_ctrl.h"
#include "game/game_result_over_ctrl.h"
#include "game/player_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

const Tag kPoopTag("Poop");

constexpr float kGravity = 9.81f;
constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr int kCandidates = 29;
constexpr float kSampleStep = 0.05f;  // seconds between two looks along a poop's passage

// Seconds until a body at y0 moving at vy under gravity g (downward) reaches y, or never.
float TimeToReach(float y0, float vy, float g, float y) {
    if (y0 <= y) return 0;
    // Solves the fall with vy positive upwards: from rest at height 5 down to 0 under 9.81,
    // sqrt(98.1) / 9.81 is about 1.01 s.
    if (g > 0) return (vy + std::sqrt(vy * vy + 2 * g * (y0 - y))) / g;
    if (vy < 0) return (y - y0) / vy;
    return kNever;
}

}  // namespace

// The sway is a sine of absolute time, so the phase taken when the threat was listed is added to
// t.
float GameBot::Threat::XAt(float t) const {
    if (sways) return swayCentre + swayDelta * std::sin((swayPhase + t) * swaySpeed);
    return x0 + vx * t;
}

// The flag is stored even with no engine running; with one, the world is brought into line at
// once. A bot is created only when none is found, so repeated calls do not add a second.
void GameBot::SetEnabled(bool on) {
    enabled = on;
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    World& world = engine.world();
    GameBot* bot = world.FindObjectOfType<GameBot>();
    if (!on) {
        if (bot) Destroy(bot->gameObject());
        CurrentInput().scriptedJoystick = 2;  // no scripted value
        return;
    }
    if (!bot && engine.scenes().ActiveSceneName() == "GameScene") world.CreateObject("GameBot").AddComponent<GameBot>();
}

void GameBot::Start() { player_ = CurrentWorld().FindObjectOfType<PlayerCtrl>(); }

// Releases the joystick, so that the last steering value does not outlive the bot.
void GameBot::OnDestroy() {
    if (Engine::HasCurrent()) CurrentInput().scriptedJoystick = 2;
}

void GameBot::CollectThreats() {
    threats_.clear();
    PlayerCtrl* player = player_.get();
    const Collider2D* body = player ? player->gameObject().GetComponent<Collider2D>() : nullptr;
    if (!body) return;
    const Vec3 pp = player->transform().position();
    const Vec2 half = HalfExtents(*body);
    // The band is the span of heights the player's body fills; a poop matters only while it
    // overlaps this span.
    const float bandTop = pp.y + body->def().offset.y + half.y;
    const float bandBottom = pp.y + body->def().offset.y - half.y;
    const float now = static_cast<float>(CurrentTime().time);

    for (GameObject* poop : CurrentWorld().FindGameObjectsWithTag(kPoopTag)) {
        const Collider2D* c = poop->GetComponent<Collider2D>();
        const Rigidbody2D* rb = poop->GetComponent<Rigidbody2D>();
        if (!c || !c->enabled() || !rb || poop->destroyRequested()) continue;  // exploded or gone
        const float r = HalfExtents(*c).y;
        const Vec3 p = poop->transform().position();
        const Vec2 v = rb->velocity();
        const float g = rb->isKinematic() ? 0.0f : kGravity * rb->gravityScale();
        if (p.y + r < bandBottom) continue;  // already below the player
        Threat t{};
        // Both times are for the poop's centre: it enters one radius above the band's top and
        // leaves one radius below its bottom. With a top of 1 and a radius of 0.2, it enters at
        // height 1.2.
        t.enter = (p.y - r <= bandTop) ? 0.0f : TimeToReach(p.y, v.y, g, bandTop + r);
        t.leave = TimeToReach(p.y, v.y, g, bandBottom - r);
        if (t.enter > f_LookAheadSeconds) continue;
        // Like a player, it judges where a poop will land less well the further off the landing is.
        t.x0 = p.x + judgement_.Normal(0.0f, f_JudgementError * (0.2f + t.enter));
        t.vx = v.x;
        t.reach = HalfExtents(*c).x + half.x + f_SafetyMargin;
        if (const auto* ctrl = poop->GetComponent<PoopEnemyCtrl>();
            ctrl && (ctrl->b_PingPong_Movement || ctrl->b_Diffusion_Movement)) {
            t.sways = true;
            // Shifts the sway by the same misjudgement as x0, which XAt does not use for a swaying
            // poop.
            t.swayCentre = ctrl->startPos.x + (t.x0 - p.x);
            t.swayDelta = ctrl->delta;
            t.swaySpeed = ctrl->speed;
            t.swayPhase = now;
        }
        threats_.push_back(t);
    }
}

// Lower is better. Travel and distance from the chief add small amounts, the latter weighing four
// times as much when a shot is near, and each threat met on the way adds a penalty that outweighs
// them at usual distances.
float GameBot::Cost(float target, float chiefX, bool wantShot) const {
    const PlayerCtrl& player = *player_.get();
    const float px = player.transform().position().x;
    const float speed = std::max(player.f_PlayerSpeed, 0.1f);
    const float dist = target - px;
    float cost = 0.05f * std::fabs(dist);
    cost += (wantShot ? 0.6f : 0.15f) * std::fabs(target - chiefX);
    for (const Threat& t : threats_) {
        const float end = std::min(t.leave, f_LookAheadSeconds);
        for (float s = t.enter; s <= end + 1e-4f; s += kSampleStep) {
            // Where the player would be after s seconds, going at full speed and stopping at the
            // target: from 0 to -2 at speed 4, it is at -1 after 0.25 s and stays at -2 from 0.5 s
            // on.
            const float xp = px + std::copysign(std::min(std::fabs(dist), speed * s), dist);
            if (std::fabs(xp - t.XAt(s)) < t.reach) {
                // A poop already at the player's height costs 400, one arriving in 0.8 s about 95.
                // The break counts each threat once.
                cost += 100.0f / (0.25f + t.enter);  // the sooner the hit, the worse
                break;
            }
        }
    }
    return cost;
}

float GameBot::Decide() {
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    const float px = player_->transform().position().x;
    const ButtocksManager* chief = gm.go_ButtocksCtrl.get();
    const float chiefX = chief ? chief->transform().position().x : 0.0f;
    // Starts lining up with the chief at 70, before the gauge reaches the 100 that allows a shot.
    const bool wantShot = gm.f_LoadingBar_CurrentAmount >= 70.0f;
    CollectThreats();

    const Camera& camera = Camera::Main();
    const float left = camera.ViewportToWorldPoint({PlayerCtrl::VIEWPORT_MIN_X, 0, 0}).x;
    const float right = camera.ViewportToWorldPoint({PlayerCtrl::VIEWPORT_MAX_X, 0, 0}).x;
    float best = px;
    float bestCost = Cost(px, chiefX, wantShot) - 0.02f;  // staying put wins ties
    for (int i = 0; i < kCandidates; ++i) {
        // Dividing by 28 puts the candidates on both edges: i = 0 is left, 14 the middle and 28
        // right.
        const float x = left + (right - left) * static_cast<float>(i) / (kCandidates - 1);
        const float c = Cost(x, chiefX, wantShot);
        if (c < bestCost) {
            bestCost = c;
            best = x;
        }
    }
    bestCost_ = bestCost;
    return best;
}

namespace {
// The item buttons as the scene names them, by slot.
constexpr const char* kItemButtons[5] = {"btn_big_hand", "btn_music", "btn_unberlla", "btn_wind", "btn_potty"};
constexpr int kBigHand = 0, kUmbrella = 2, kWind = 3, kToilet = 4;
constexpr float kWindSeconds = 6.6f, kToiletSeconds = 3.0f;
constexpr float kToiletReach = 0.75f;  // half the toilet's width: it shelters a player under it
// A cost this high means a hit within about 0.8 s wherever the bot goes (see Cost).
constexpr float kHitComing = 100.0f / (0.25f + 0.8f);
}  // namespace

// True means the click was accepted; only then are the use counted and the pause between items
// restarted, and callers set their own timers on the same condition.
bool GameBot::TapItem(int slot) {
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    ItemCountSource* counts = gm.ctrl_ItemButtonManager.get();
    if (!counts || counts->GetCurrentHaveItesm(slot) <= 0) return false;
    GameObject* g = CurrentWorld().FindByName(kItemButtons[slot]);
    Button* button = g ? g->GetComponent<Button>() : nullptr;
    if (!button || !button->Click()) return false;
    ++used_[slot];
    lastItemAt_ = static_cast<float>(CurrentTime().time);
    return true;
}

void GameBot::UseItems(float bestCost) {
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (gm.m_GameState != GAMESTATE::START) return;
    const float now = static_cast<float>(CurrentTime().time);
    if (now - lastItemAt_ < f_ItemPauseSeconds) return;
    const float px = player_->transform().position().x;
    // Each accepted tap returns, so one call uses at most one item. Shelter from a coming hit is
    // tried first, then wind against a crowd of threats, then the big hand.
    if (bestCost >= kHitComing) {
        if (!gm.b_Have_Umberlla_Item && TapItem(kUmbrella)) return;
        // Measures from x = 0, so the toilet is tapped only when the player is near the middle,
        // and not again until the last one's time has run out.
        if (now > toiletUntil_ && std::fabs(px) < kToiletReach && TapItem(kToilet)) {
            toiletUntil_ = now + kToiletSeconds;
            return;
        }
    }
    if (now > windUntil_ && static_cast<int>(threats_.size()) >= n_DenseVolley && TapItem(kWind)) {
        windUntil_ = now + kWindSeconds;
        return;
    }
    if (gm.b_IsShoot_HandCop && gm.n_HandCopIndex == 0 && TapItem(kBigHand)) return;
}

void GameBot::Update() {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    Input& input = CurrentInput();
    const float dt = static_cast<float>(CurrentTime().deltaTime);

    if (gm.IsGameEndState()) {
        input.scriptedJoystick = 0;
        GameResultOver_Ctrl* panel = CurrentWorld().FindObjectOfType<GameResultOver_Ctrl>();
        if (!panel || !b_PressHomeOnResult) return;
        resultShownFor_ += dt;
        if (resultShownFor_ >= f_ResultWaitSeconds) {
            b_PressHomeOnResult = false;  // one press, as a player would
            panel->ClickHomeButton();
        }
        return;
    }
    // The lookup in Start may have found no player, so it is repeated while the reference is
    // empty.
    if (!player_) player_ = CurrentWorld().FindObjectOfType<PlayerCtrl>();
    PlayerCtrl* player = player_.get();
    if (!player || (gm.m_GameState != GAMESTATE::START && gm.m_GameState != GAMESTATE::BONUS)) {
        input.scriptedJoystick = 0;
        return;
    }

    nextDecision_ -= dt;
    if (nextDecision_ <= 0) {
        target_ = Decide();
        nextDecision_ = f_ReactionSeconds;
        if (b_UseItems) UseItems(bestCost_);
    }
    const float px = player->transform().position().x;
    const float gap = target_ - px;
    // This is the distance covered in 0.08 s: at speed 5 it is 0.4, so a gap of 0.2 gives half the
    // joystick and anything from 0.4 up gives all of it.
    const float brake = std::max(player->f_PlayerSpeed, 0.1f) * 0.08f;  // slows down over the last steps
    input.scriptedJoystick = std::fabs(gap) < 0.03f ? 0.0f : std::clamp(gap / brake, -1.0f, 1.0f);

    const ButtocksManager* chief = gm.go_ButtocksCtrl.get();
    // Checked every frame rather than at decisions, so a shot can also go off while the bot is
    // passing the chief.
    if (chief && gm.b_IsShoot_HandCop && std::fabs(px - chief->transform().position().x) < f_ShootAlignment)
        Engine::Current().System<GameInputs>().Request(GameInputs::Action::Shot);
}

}  // namespace pi
