/*
 * Runs the boss's side of a game: it slides into place from above, hops sideways, counts down to
 * the next drop and plays its win and death effects. Life, drop interval and level are read from
 * the game controller every frame, so this class keeps only the timer, the resting position and
 * the last life shown. The slide has to finish before the first hop, because the hop reuses the
 * height it records.
 */
#include "game/buttocks_manager.h"

#include <algorithm>

#include "game/game_manager_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"

namespace pi {

void ButtocksManager::Awake() { StartSequence(*this, MoveFixedYPosition()); }

void ButtocksManager::Start() {
    f_currentPoopMakingTime = 0;
    f_runCorRutineCount = 0;
    f_lastPoopMakingTime = 0;
}

void ButtocksManager::Update() {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    ShowLife(gm.f_ButtockLife);
    // A pause or a music bonus freezes the timer where it stands.
    if (gm.m_GameState != GAMESTATE::START) return;
    f_currentPoopMakingTime += static_cast<float>(CurrentTime().deltaTime);
    // The timer is not reset on this line, so the call repeats each frame of play until the timer
    // is back under the interval.
    if (f_currentPoopMakingTime >= gm.f_PoopMakingTime) MakePoopByLevel(gm.f_MakingPoop_Level);
}

void ButtocksManager::ShowLife(float life) {
    // The text is rebuilt only when the value changes, while the slider is written every time. NaN
    // differs from every number, so storing it in shownLife_ forces a rebuild.
    if (life != shownLife_)
        if (Text* t = txt_Life.get()) t->SetText(FormatFloat(life) + "%");
    shownLife_ = life;
    if (Slider* s = sd_ButtockLife.get()) s->value = life / 100.0f;
}

Sequence ButtocksManager::MoveFixedYPosition() {
    for (;;) {
        const Vec3 p = transform().position();
        // The approach never quite reaches the target, so a gap of 0.01 counts as arrived. A start
        // at or below the target ends here at once.
        if (static_cast<double>(go_Fixed_Y_Position) + 0.01 >= static_cast<double>(p.y)) {
            vec_MakingPositon = {p.x, go_Fixed_Y_Position, p.z};
            co_return;
        }
        // The gap shrinks by (1 - frame time) per step: about e^-1 per second at any frame rate.
        const float t = std::clamp(static_cast<float>(CurrentTime().deltaTime), 0.0f, 1.0f);
        // With a gap of 2 and a frame of 0.02 s this moves 0.04 and leaves 1.96; the clamp keeps a
        // frame longer than a second from overshooting.
        transform().SetPosition({p.x, p.y + (go_Fixed_Y_Position - p.y) * t, 0});
        co_await Wait(0.01);
    }
}

void ButtocksManager::MoveRandomXPosition() {
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    // Read before the move, so that one puff appears where the hop began and the other where it
    // lands.
    const Vec3 from = transform().position();
    vec_MakingPositon.x = Engine::Current().random().Range(gm.f_MinButtockMoveRange, gm.f_MaxButtockMoveRange);
    transform().SetPosition(vec_MakingPositon);
    if (pf_HopPuff) {
        Instantiate(pf_HopPuff, from + vec_HopPuffOffset);
        Instantiate(pf_HopPuff, vec_MakingPositon + vec_HopPuffOffset);
    }
    if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_Hop");
}

Sequence ButtocksManager::ShowPoopLevelText() {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    // The text index counts from 0 and drops the fraction: level 1 gives 0, level 2.5 gives 1.
    gm.ShowPoopLevelText(static_cast<int>(gm.f_MakingPoop_Level - 1.0f));
    co_await Wait(1.5);
    GameManagerCtrl::Instance().HidePoopLevelText();
}

void ButtocksManager::SetTheKingWinState() {
    if (!as_EffectSounds.empty())
        if (SoundPlayer* s = as_EffectSounds[0].get()) s->Play();
    if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_ButtockWin");
}

void ButtocksManager::SetTheKingDieState() {
    if (Text* t = txt_Life.get()) t->SetText("0%");
    if (Slider* s = sd_ButtockLife.get()) s->value = 0;
    shownLife_ = std::numeric_limits<float>::quiet_NaN();  // the next frame shows the controller's value again
    if (as_EffectSounds.size() > 1)
        if (SoundPlayer* s = as_EffectSounds[1].get()) s->Play();
    if (Animator* a = at_MyAnimator.get()) a->SetTrigger("tri_ButtockDestroy");
}

}  // namespace pi
