#pragma once
// The stage map's animation data: the walk of the player's figure along the course and
// the pop of a step's check mark. The walk states call back into the map's controller
// (GameStepManagerCtrl on the figure's object): SetAchievementCourse for each step the
// figure walks past, MoveGameStage once it has stood a moment on its own step.
#include <array>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace pi {

struct StageWalkLayout {
    Vec2 start{};                        // canvas position of the figure's object; the walk is offset from here
    std::array<Vec2, 9> steps{};         // canvas positions of steps 1..9
    float secondsPerStep = 0.45f;        // walking time from one step to the next
    float arrivalSeconds = 0.8f;         // standing on the step before the game opens
    float hopPixels = 28;                // height of the little hop between steps
    float frameSeconds = 0.15f;          // one walking picture
    Ref<GameObject> finalStageControls;  // shown when the walk to step 9 arrives (that stage is entered by hand)
};

/// The figure's controller: "Idle" at the start; trigger "tri_Step_n" walks to step n ("Walk_n"), then it stands there ("Stand_n").
std::shared_ptr<AnimatorController> MakeStageWalkController(const StageWalkLayout& layout);
/// Seconds the walk to step `n` lasts, MoveGameStage included at its end.
float StageWalkSeconds(const StageWalkLayout& layout, int n);
/// A check mark's controller: "Mark_Idle", and "Mark_Check_Anim" popping the mark in.
std::shared_ptr<AnimatorController> MakeMarkCheckController();

}  // namespace pi
