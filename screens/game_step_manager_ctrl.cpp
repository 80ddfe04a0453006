/*
 * Turns the saved stage number into one of two outcomes when the screen wakes: an animation
 * trigger for 1 to 9, or the ending scene from 10 up. The number is read once and kept in
 * PooPooGameLevel, which both animation callbacks test later. A value below 1 starts nothing.
 */
#include "screens/game_step_manager_ctrl.h"

#include <string>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"

namespace pi {

void GameStepManagerCtrl::Awake() {
    KeyValueStore& prefs = Prefs();
    if (prefs.HasKey(keys::POOPOO_GAMELEVEL)) {
        PooPooGameLevel = prefs.GetInt(keys::POOPOO_GAMELEVEL);
    } else {
        prefs.SetInt(keys::POOPOO_GAMELEVEL, 1);
        prefs.Flush();
        PooPooGameLevel = 1;
    }
    SetMovePosition(PooPooGameLevel);
}

void GameStepManagerCtrl::SetMovePosition(int _step) {
    if (_step >= 1 && _step <= STEP_COUNT) {
        if (Player_Animator) Player_Animator->SetTrigger("tri_Step_" + std::to_string(_step));
    } else if (_step >= 10) {  // a record past 10 (an old double win) is a finished run too
        Engine::Current().scenes().LoadScene("GameFinish");
    }
}

void GameStepManagerCtrl::SetAchievementCourse(int _step) {
    // Step 9 passes only at level 9: with level 5 it stops here, with level 9 it goes on to index
    // 8.
    if (!(_step <= 8 || PooPooGameLevel == 9)) return;
    const int index = _step - 1;
    if (index < 0 || index >= static_cast<int>(MarkCheck_Array.size())) return;  // outside the course
    GameObject* mark = MarkCheck_Array[static_cast<std::size_t>(index)].get();
    if (!mark) return;
    mark->SetActive(true);
    if (Animator* anim = mark->GetComponent<Animator>()) anim->Play(MARK_CHECK_STATE);
}

void GameStepManagerCtrl::MoveGameStage() {
    if (PooPooGameLevel <= 8) Engine::Current().scenes().LoadScene("GameScene");
}

}  // namespace pi
