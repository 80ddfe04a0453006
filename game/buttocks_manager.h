#pragma once
// ButtocksManager: the poop chief. It glides down to its resting height, shows the
// chief's life (held by the game controller) as a percentage and a bar, counts time
// to the next drop tick while the game is in START and runs the drop patterns
// (poop_drop_patterns.cpp), hopping to a random x before its drops.
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/sequence/sequence.h"

namespace pi {

class Animator;
class SoundPlayer;
class Text;
class Slider;

class ButtocksManager final : public Behaviour {
public:
    // ---- fields, in the game's declaration order ----
    float go_Fixed_Y_Position = 3.6f;                // resting height (world units)
    Ref<GameObject> go_SpawnObject;                  // drop point, a child of the chief
    std::vector<ObjectTemplate> go_PoopObjectArray;  // poop templates
    int n_CurrentPoopIndex = 0;                      // template of every drop but the zigzag one
    float f_currentPoopMakingTime = 0;               // seconds towards the next tick
    float f_runCorRutineCount = 0;                   // volleys made in this pattern
    float f_lastPoopMakingTime = 0;                  // single drops made in this pattern
    Ref<Text> txt_Life;
    Ref<Slider> sd_ButtockLife;       // 0..1
    std::string str_PooCreate_Array;  // row patterns, one per line ('\n')
    Ref<Animator> at_MyAnimator;
    std::vector<Ref<SoundPlayer>> as_EffectSounds;  // 0: the chief wins, 1: it is destroyed
    Vec3 vec_MakingPositon{};                       // resting position once the descent ends
    const float _leftPositon = -3.0f;               // x origin of a row
    const float _poop_position_step = 0.6f;         // spacing of a row
    // The jump stays instant; these make it read as a hop (a squash on "tri_Hop" and a
    // puff left at the old and the new place).
    ObjectTemplate pf_HopPuff;  // none: no puff
    Vec3 vec_HopPuffOffset{};   // from the chief's position to its puff

    // ---- lifecycle ----
    /// Starts the descent.
    void Awake() override;
    /// Clears the drop timer and the pattern counters.
    void Start() override;
    /// Life text and bar; in START the drop timer and its ticks.
    void Update() override;

    // ---- operations ----
    /// Jumps to a random x of the controller's move range, at the resting y and z.
    void MoveRandomXPosition();
    /// Shows the current pattern's announcement for 1.5 seconds.
    Sequence ShowPoopLevelText();
    /// The player lost: win sound and "tri_ButtockWin".
    void SetTheKingWinState();
    /// The player won: "0%", empty bar, destroyed sound and "tri_ButtockDestroy".
    void SetTheKingDieState();

    // ---- drop patterns ----
    /// One drop tick of pattern `level` (0 announces the next one); resets the drop timer.
    void MakePoopByLevel(float level);
    /// A poop from template n_CurrentPoopIndex at the drop point.
    GameObject& CreatePoopGameObjectAndSetting();
    /// A poop from template `_index` at the drop point.
    GameObject& CreatePoopGameObjectAndSetting(int _index);
    /// A poop from template n_CurrentPoopIndex at `_vec`.
    GameObject& CreatePoopGameObjectAndSetting(Vec3 _vec);
    /// One spread volley of pattern 2 (all of it in the first step).
    Sequence CreatePoopArrayOnLevel2();
    /// One row of pattern 3 from a line of str_PooCreate_Array (all of it in the first step).
    Sequence CreatePoopArrayOnLevel3(std::string _strarray_value);

private:
    Sequence MoveFixedYPosition();
    void ShowLife(float life);
    GameObject& MakePoop(int templateIndex, Vec3 position);
    Vec3 DropPoint() const;

    float shownLife_ = std::numeric_limits<float>::quiet_NaN();  // what the text shows: rebuilt only on a change
};

}  // namespace pi
