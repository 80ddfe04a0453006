#pragma once
// The fairness check: was a hit on the player one that no movement could have avoided?
// A recorder writes down, every physics step of a game, where the player stands and
// where every falling poop is (and how it moves, so a poop that burst on the player
// can be followed on as if it had missed). The check then walks back from each hit and
// grows the set of places the player could have reached at its speed without touching
// any poop; a hit is unavoidable when that set runs empty before the hit.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class PlayerCtrl;

/// One falling poop at one step, with what it takes to follow it on after it is gone.
struct FieldPoop {
    std::uint64_t id = 0;  // the same poop keeps its id from step to step
    float x = 0, y = 0;    // centre of its hit area, world units
    float halfW = 0, halfH = 0;
    bool round = false;    // a circle of radius halfW rather than a box
    float vy = 0, vx = 0;  // units per second
    float gravity = 0;     // units per second squared, downward
    bool sways = false;    // x = swayCentre + swayDelta * sin(time * swaySpeed)
    float swayCentre = 0, swayDelta = 0, swaySpeed = 0;
};

struct FieldStep {
    double time = 0;  // engine clock, seconds
    float playerX = 0;
    bool hit = false;  // the player lost a life since the step before
    std::vector<FieldPoop> poops;
};

struct FieldRecording {
    float playerY = 0;  // centre of the player's hit area
    float playerHalfW = 0, playerHalfH = 0;
    float speed = 0;               // the player's top speed, units per second
    float minX = 0, maxX = 0;      // where the player may stand
    std::vector<FieldStep> steps;  // one per physics step, in order
};

struct FairnessReport {
    int hits = 0;
    int unavoidable = 0;
    std::vector<double> unavoidableAt;  // engine clock of each unavoidable hit
};

/// Checks every recorded hit, looking back `lookBackSeconds`: a hit is unavoidable when every
/// path from where the player stood then runs into a poop by the time of the hit. The poops
/// of earlier hits on the way are those hits', taken already, and block no path; two poops
/// of one volley a step apart are judged together. Places are tried every `cell` world units.
FairnessReport CheckHits(const FieldRecording& recording, double lookBackSeconds = 3.0, float cell = 0.02f);

/// Records the game scene's field every physics step (add it to the game scene).
class FieldRecorderCtrl : public Behaviour {
public:
    FieldRecording recording;
    void FixedUpdate() override;

private:
    Ref<PlayerCtrl> player_;
    float lives_ = -1;
};

}  // namespace pi
