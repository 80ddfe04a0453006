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

void ButtocksManager::FinishPattern() {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    gm.f_MakingPoop_Level = 0;
    f_runCorRutineCount = 0;
    f_lastPoopMakingTime = 0;
    SoundManagerCtrl::Instance().Play_BGMusic(gm.bg_Music_Index);
}

void ButtocksManager::MakePoopByLevel(float level) {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    const float LT = gm.f_MakingPoop_Limit_Time;
    const float CC = gm.f_MakingPoop_Timing_Continue_Count;
    SoundManagerCtrl& music = SoundManagerCtrl::Instance();

    if (level == 0.0f) {  // announce the next pattern
        const float next = gm.f_MakingPoop_Prev_Level == 1.0f ? 1.0f + gm.f_MakingPoop_Level_Plus_Value : 1.0f;
        gm.f_MakingPoop_Level = next;
        StartSequence(*this, ShowPoopLevelText());
    } else if (level == 1.0f) {  // golden poops, one a tick; the last tick makes none
        if (f_lastPoopMakingTime < LT) {
            f_lastPoopMakingTime += 1;
            MoveRandomXPosition();
            Push(CreatePoopGameObjectAndSetting(), {0, 10});
        } else {
            gm.f_MakingPoop_Prev_Level = 1;
            gm.f_MakingPoop_Level_Plus_Value += 1;
            gm.f_MakingPoop_Level = 0;
            f_runCorRutineCount = 0;
            f_lastPoopMakingTime = 0;
        }
    } else if (level == 2.0f) {  // pimply poop: a sideways fan
        music.Play_EFMusic(0);
        MoveRandomXPosition();
        StartSequence(*this, CreatePoopArrayOnLevel2());
        if (f_runCorRutineCount >= CC) {
            gm.f_MakingPoop_Prev_Level = 2;
            FinishPattern();
        }
    } else if (level == 3.0f) {  // marching rows, from where the chief stands
        music.Play_EFMusic(1);
        const std::vector<std::string_view> rows = SplitLines(str_PooCreate_Array);
        const int pick = Engine::Current().random().Range(0, static_cast<int>(rows.size()));
        StartSequence(*this, CreatePoopArrayOnLevel3(std::string(rows[static_cast<std::size_t>(pick)])));
        if (f_runCorRutineCount >= CC) {
            gm.f_MakingPoop_Prev_Level = 3;
            FinishPattern();
        }
    } else if (level == 4.0f) {  // giant poop
        music.Play_EFMusic(2);
        MoveRandomXPosition();
        GameObject& poop = CreatePoopGameObjectAndSetting();
        const float s = RandomRange(2.5f, 4.5f);
        poop.transform().SetLocalScale(Mul(poop.transform().localScale(), {s, s, s}));
        Push(poop, {0, 10});
        f_runCorRutineCount += 1;
        if (f_runCorRutineCount >= CC) {
            gm.f_MakingPoop_Prev_Level = 4;
            FinishPattern();
        }
    } else if (level == 5.0f) {  // diarrhea: small poops all over the range
        music.Play_EFMusic(3);
        for (int i = 0; static_cast<float>(i) < 2.0f * CC; ++i) {
            MoveRandomXPosition();
            GameObject& poop = CreatePoopGameObjectAndSetting();
            ScaleTo(poop, 0.25f);
            Push(poop, {0, RandomRange(5.0f, 30.0f)});
        }
        f_runCorRutineCount += 1;
        if (f_runCorRutineCount >= CC) {
            gm.f_MakingPoop_Prev_Level = 5;
            FinishPattern();
        }
    } else if (level == 6.0f) {  // zigzag poop, always template 0
        music.Play_EFMusic(4);
        if (f_lastPoopMakingTime < LT) {
            f_lastPoopMakingTime += 1;
            MoveRandomXPosition();
            GameObject& poop = CreatePoopGameObjectAndSetting(0);
            if (auto* ctrl = poop.GetComponent<PoopEnemyCtrl>()) ctrl->b_PingPong_Movement = true;
            Push(poop, {0, 10});
        } else {
            gm.f_MakingPoop_Prev_Level = 6;
            FinishPattern();
        }
    } else if (level == 7.0f) {  // zigzag diarrhea; the cycle starts over after it
        music.Play_EFMusic(5);
        for (int i = 0; static_cast<float>(i) < 2.0f * CC; ++i) {
            MoveRandomXPosition();
            GameObject& poop = CreatePoopGameObjectAndSetting();
            ScaleTo(poop, 0.25f);
            if (auto* ctrl = poop.GetComponent<PoopEnemyCtrl>()) ctrl->b_Diffusion_Movement = true;
            Push(poop, {0, RandomRange(5.0f, 30.0f)});
        }
        f_runCorRutineCount += 1;
        if (f_runCorRutineCount >= CC) {
            gm.f_MakingPoop_Prev_Level = 0;
            gm.f_MakingPoop_Level_Plus_Value = 0;
            FinishPattern();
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
            CreatePoopGameObjectAndSetting(Vec3{_leftPositon + _poop_position_step * static_cast<float>(i), drop.y, drop.z});
    co_await Wait(0.01);
}

}  // namespace pi
