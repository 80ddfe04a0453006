#pragma once
// GameBot: an autoplayer for the game scene that uses only what a player has. It
// watches the falling poops (where they are, how they move), steers the on-screen
// joystick through the input's scripted value to a spot no poop will reach while it
// stands there, and presses the shot (as the shoot button does) when the gauge is full
// and it stands under the chief. It reacts a few times a second, not every frame, and
// leaves the result panel by its Home button. With items allowed it taps the item
// buttons as a player with a stock would: the umbrella when a hit is coming wherever it
// stands, the toilet for the same when it stands in the middle, the wind under a dense
// volley, the big hand needle when the gauge is full.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"

namespace pi {

class PlayerCtrl;

class GameBot final : public Behaviour {
public:
    /// The scene adds a bot when this is set (the app's --bot, the script's "bot on").
    static inline bool enabled = false;
    /// Sets `enabled` and adds or removes the bot of a live game scene at once.
    static void SetEnabled(bool on);

    float f_ReactionSeconds = 0.25f;   // time between two decisions (a quick human)
    float f_LookAheadSeconds = 2.5f;   // poops arriving later are ignored
    float f_SafetyMargin = 0.12f;      // extra clearance around a poop, world units
    float f_ShootAlignment = 0.3f;     // fires when this close to the chief's x
    float f_JudgementError = 0.2f;     // how far off its guess of a poop's landing x may be, per second ahead
    bool b_PressHomeOnResult = true;   // leaves the result panel once its count is over
    float f_ResultWaitSeconds = 3.0f;  // how long it looks at the result panel first
    /// The next bots tap the item buttons (balance --items); the scene's bot reads it when made.
    static inline bool useItems = false;
    bool b_UseItems = useItems;
    float f_ItemPauseSeconds = 1.5f;  // least time between two items (one tap at a time)
    int n_DenseVolley = 7;            // poops due within the look-ahead that call for the wind
    /// Items the bot has tapped in this game, by slot (0 big hand .. 4 toilet).
    int ItemsUsed(int slot) const { return slot >= 0 && slot < 5 ? used_[slot] : 0; }

    /// Finds the player.
    void Start() override;
    /// Decides where to stand a few times a second, steers there, shoots when aligned; presses Home at the end.
    void Update() override;
    /// Hands the joystick back (no scripted value).
    void OnDestroy() override;

private:
    struct Threat {
        float enter, leave;  // seconds until the poop enters and leaves the player's band
        float x0, vx;        // straight-line x: x0 + vx t
        bool sways;          // x follows the sway instead
        float swayCentre, swayDelta, swaySpeed, swayPhase;
        float reach;  // centre distance at which it touches the player
        float XAt(float t) const;
    };
    void CollectThreats();
    float Cost(float target, float chiefX, bool wantShot) const;
    float Decide();
    /// Taps an item when the moment calls for one; `bestCost` is the cost of where it goes.
    void UseItems(float bestCost);
    bool TapItem(int slot);

    Ref<PlayerCtrl> player_;
    std::vector<Threat> threats_;  // reused every decision
    Random judgement_{20240601};   // its own draws: the bot never changes the game's random numbers
    float target_ = 0;
    float nextDecision_ = 0;
    float resultShownFor_ = 0;
    float bestCost_ = 0;
    float lastItemAt_ = -100;
    float windUntil_ = -100, toiletUntil_ = -100;
    int used_[5] = {};
};

}  // namespace pi
