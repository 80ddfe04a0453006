// The poop chief's attack schedule: announcements, golden poops, spread volleys,
// marching rows, giant poops, diarrhea sprays and zigzags, each pattern switching
// to its own tune while it runs.
#include <string>
#include <string_view>
#include <vector>

#include "game/buttocks_manager.h"
#include "game/game_manager_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "presentation/sound_manager_ctrl.h"

namespace pi {
namespace {

void Push(GameObject& poop, Vec2 force) {
    if (auto* rb = poop.GetComponent<Rigidbody2D>()) rb->AddForce(force, ForceMode::Continuous);
}

void ScaleTo(GameObject& poop, float s) { poop.transform().SetLocalScale({s, s, s}); }

// Splits at each line feed; n line feeds always give n + 1 lines (the last may be empty).
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find('\n', from);
        if (at == std::string_view::npos) {
            lines.push_back(text.substr(from));
            return lines;
        }
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

float RandomRange(float a, float b) { return Engine::Current().random().Range(a, b); }

// ---------------- the pattern table ----------------
//
// Every tick of pattern N (1..7) runs the same steps with row N's values:
//   1. `tune` >= 0: switch to that pattern tune (Play_EFMusic) on every tick.
//   2. Count the tick. Singles count f_lastPoopMakingTime up to f_MakingPoop_Limit_Time;
//      the tick after the last one drops nothing and ends the pattern. Volleys count
//      f_runCorRutineCount, and the tick that reaches f_MakingPoop_Timing_Continue_Count
//      drops its volley and ends the pattern.
//   3. Drop: one poop, a spray of 2 x f_MakingPoop_Timing_Continue_Count poops, a fan
//      (CreatePoopArrayOnLevel2) or a row (CreatePoopArrayOnLevel3). With `jump` the
//      chief hops to a random x before each poop (before the fan). Each poop comes
//      from `templateIndex` (-1: n_CurrentPoopIndex), is sized, gets its sway and is
//      pushed up once.
//   4. At the end: f_MakingPoop_Prev_Level becomes `recordAs`, f_MakingPoop_Level_Plus_Value
//      follows `plus`, the pattern counters restart, f_MakingPoop_Level returns to 0 (the
//      next tick announces the next pattern) and, after a pattern tune, the stage's
//      background music comes back.

enum class Ticks { Singles, Volleys };
enum class Volley { One, Spray, Fan, Row };
enum class Sway { None, PingPong, Diffusion };
enum class Plus { Keep, Increase, Reset };

struct DropPattern {
    float level;
    const char* what;
    int tune;  // Play_EFMusic index; -1 keeps the background music
    Ticks ticks;
    Volley volley;
    bool jump;               // a random x before each poop
    int templateIndex;       // -1: n_CurrentPoopIndex
    float growMin, growMax;  // the made scale times a draw in [min, max); 0: as made
    float setScale;          // 0: as made
    Sway sway;
    float pushMin, pushMax;  // first upward push; drawn only when they differ
    float recordAs;          // f_MakingPoop_Prev_Level afterwards
    Plus plus;               // f_MakingPoop_Level_Plus_Value afterwards
};

// clang-format off
constexpr DropPattern kDropPatterns[] = {
//   level what               tune ticks          volley         jump  tmpl grow        set    sway              push        record plus
    {1, "golden poops",       -1, Ticks::Singles, Volley::One,   true,  -1, 0,    0,    0,     Sway::None,       10, 10,     1, Plus::Increase},
    {2, "pimply poop fan",     0, Ticks::Volleys, Volley::Fan,   true,  -1, 0,    0,    0,     Sway::None,        0,  0,     2, Plus::Keep},
    {3, "marching rows",       1, Ticks::Volleys, Volley::Row,   false, -1, 0,    0,    0,     Sway::None,        0,  0,     3, Plus::Keep},
    {4, "giant poop",          2, Ticks::Volleys, Volley::One,   true,  -1, 2.5f, 4.5f, 0,     Sway::None,       10, 10,     4, Plus::Keep},
    {5, "diarrhea",            3, Ticks::Volleys, Volley::Spray, true,  -1, 0,    0,    0.25f, Sway::None,        5, 30,     5, Plus::Keep},
    {6, "zigzag poop",         4, Ticks::Singles, Volley::One,   true,   0, 0,    0,    0,     Sway::PingPong,   10, 10,     6, Plus::Keep},
    {7, "zigzag diarrhea",     5, Ticks::Volleys, Volley::Spray, true,  -1, 0,    0,    0.25f, Sway::Diffusion,   5, 30,     0, Plus::Reset},
};
// clang-format on

const DropPattern* PatternOf(float level) {
    for (const DropPattern& p : kDropPatterns)
        if (p.level == level) return &p;
    return nullptr;
}

void DropOne(ButtocksManager& chief, const DropPattern& p) {
    if (p.jump) chief.MoveRandomXPosition();
    GameObject& poop = p.templateIndex < 0 ? chief.CreatePoopGameObjectAndSetting()
                                           : chief.CreatePoopGameObjectAndSetting(p.templateIndex);
    if (p.growMax > 0) {
        const float s = RandomRange(p.growMin, p.growMax);
        poop.transform().SetLocalScale(Mul(poop.transform().localScale(), {s, s, s}));
    }
    if (p.setScale > 0) ScaleTo(poop, p.setScale);
    if (p.sway != Sway::None)
        if (auto* ctrl = poop.GetComponent<PoopEnemyCtrl>())
            (p.sway == Sway::PingPong ? ctrl->b_PingPong_Movement : ctrl->b_Diffusion_Movement) = true;
    Push(poop, {0, p.pushMin == p.pushMax ? p.pushMin : RandomRange(p.pushMin, p.pushMax)});
}

void DropVolley(ButtocksManager& chief, const DropPattern& p) {
    const float CC = GameManagerCtrl::Instance().f_MakingPoop_Timing_Continue_Count;
    switch (p.volley) {
        case Volley::One: DropOne(chief, p); break;
        case Volley::Spray:
            for (int i = 0; static_cast<float>(i) < 2.0f * CC; ++i) DropOne(chief, p);
            break;
        case Volley::Fan:
            if (p.jump) chief.MoveRandomXPosition();
            StartSequence(chief, chief.CreatePoopArrayOnLevel2());
            return;  // the fan counts itself
        case Volley::Row: {
            const std::vector<std::string_view> rows = SplitLines(chief.str_PooCreate_Array);
            const int pick = Engine::Current().random().Range(0, static_cast<int>(rows.size()));
            StartSequence(chief, chief.CreatePoopArrayOnLevel3(std::string(rows[static_cast<std::size_t>(pick)])));
            return;  // the row counts itself
        }
    }
    if (p.ticks == Ticks::Volleys) chief.f_runCorRutineCount += 1;
}

void FinishPattern(ButtocksManager& chief, const DropPattern& p) {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    gm.f_MakingPoop_Prev_Level = p.recordAs;
    if (p.plus == Plus::Increase) gm.f_MakingPoop_Level_Plus_Value += 1;
    if (p.plus == Plus::Reset) gm.f_MakingPoop_Level_Plus_Value = 0;
    gm.f_MakingPoop_Level = 0;
    chief.f_runCorRutineCount = 0;
    chief.f_lastPoopMakingTime = 0;
    if (p.tune >= 0) SoundManagerCtrl::Instance().Play_BGMusic(gm.bg_Music_Index);
}

}  // namespace

Vec3 ButtocksManager::DropPoint() const {
    const GameObject* spawn = go_SpawnObject.get();
    return spawn ? spawn->transform().position() : transform().position();
}

GameObject& ButtocksManager::MakePoop(int templateIndex, Vec3 position) {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    GameObject& poop = Instantiate(go_PoopObjectArray.at(static_cast<std::size_t>(templateIndex)), position);
    if (auto* rb = poop.GetComponent<Rigidbody2D>()) {
        rb->SetGravityScale(gm.f_MakingPoop_Gravity);
        rb->SetMass(gm.f_MakingPoop_Mass);
    }
    gm.f_MadePoop_Count += 1;
    return poop;
}

GameObject& ButtocksManager::CreatePoopGameObjectAndSetting() { return MakePoop(n_CurrentPoopIndex, DropPoint()); }

GameObject& ButtocksManager::CreatePoopGameObjectAndSetting(int _index) { return MakePoop(_index, DropPoint()); }

GameObject& ButtocksManager::CreatePoopGameObjectAndSetting(Vec3 _vec) { return MakePoop(n_CurrentPoopIndex, _vec); }

void ButtocksManager::MakePoopByLevel(float level) {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    if (level == 0.0f) {  // announce the next pattern
        gm.f_MakingPoop_Level = gm.f_MakingPoop_Prev_Level == 1.0f ? 1.0f + gm.f_MakingPoop_Level_Plus_Value : 1.0f;
        StartSequence(*this, ShowPoopLevelText());
    } else if (const DropPattern* p = PatternOf(level)) {
        if (p->tune >= 0) SoundManagerCtrl::Instance().Play_EFMusic(p->tune);
        if (p->ticks == Ticks::Singles) {
            if (f_lastPoopMakingTime < gm.f_MakingPoop_Limit_Time) {
                f_lastPoopMakingTime += 1;
                DropVolley(*this, *p);
            } else {
                FinishPattern(*this, *p);
            }
        } else {
            DropVolley(*this, *p);
            if (f_runCorRutineCount >= gm.f_MakingPoop_Timing_Continue_Count) FinishPattern(*this, *p);
        }
    }
    f_currentPoopMakingTime = 0;
}

Sequence ButtocksManager::CreatePoopArrayOnLevel2() {
    f_runCorRutineCount += 1;
    const float CC = GameManagerCtrl::Instance().f_MakingPoop_Timing_Continue_Count;
    const float centre = (CC + 1.0f) * 0.5f;
    for (float k = 1; k <= CC; k += 1) {
        const int d = Engine::Current().random().Range(20, 60);  // 20..59
        GameObject& poop = CreatePoopGameObjectAndSetting();
        Push(poop, k == centre ? Vec2{0, 0} : Vec2{(k - centre) * static_cast<float>(d), 0});
    }
    co_await Wait(0.01);
}

Sequence ButtocksManager::CreatePoopArrayOnLevel3(std::string _strarray_value) {
    f_runCorRutineCount += 1;
    const Vec3 drop = DropPoint();
    for (std::size_t i = 1; i <= _strarray_value.size(); ++i)
        if (_strarray_value[i - 1] == '*')
            CreatePoopGameObjectAndSetting(
                Vec3{_leftPositon + _poop_position_step * static_cast<float>(i), drop.y, drop.z});
    co_await Wait(0.01);
}

}  // namespace pi
