#pragma once
// GameStepManagerCtrl: the stage map ("SelectScene"). It reads the stage reached and
// starts the walk of the player's figure along the nine-step course; the walk itself
// (pace, which steps it ticks, when the game opens) is the animation data of the map,
// which calls back SetAchievementCourse and MoveGameStage. From stage level 10 up the
// map leads straight to the ending.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pi {

class Animator;

class GameStepManagerCtrl : public Behaviour {
public:
    static constexpr int STEP_COUNT = 9;
    static constexpr const char* MARK_CHECK_STATE = "Mark_Check_Anim";

    // ---- fields, in the game's declaration order ----
    Ref<Animator> Player_Animator;                 // scene setting: triggers "tri_Step_1".."tri_Step_9"
    std::vector<Ref<GameObject>> MarkCheck_Array;  // scene setting: one hidden check mark per step
    int PooPooGameLevel = 0;

    /// Reads "POOPOO_GAMELEVEL" (absent: writes 1 and flushes the store), then SetMovePosition with it.
    void Awake() override;

    // Called by the walk's animation events (the map's animation data is their only caller).
    /// Shows and pops the check mark of step `_step` (1-based) when the step is 8 or less, or the level is 9.
    void SetAchievementCourse(int _step);
    /// At the walk's end: opens "GameScene" for levels 8 or less; opens nothing from level 9 on.
    void MoveGameStage();

private:
    void SetMovePosition(int _step);
};

}  // namespace pi
