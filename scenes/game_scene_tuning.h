#pragma once
// The game scene's tuning values and canvas layout, shared by its parts.
#include <cstdint>

namespace pi::game_scene {

// ---------------- tuning (world units unless a unit is named) ----------------

// Lives: five hearts, enough for a first game, few enough that the chief's patterns matter.
inline constexpr float kPlayerLives = 5;
inline constexpr float kChiefFullLife = 100;         // percent
inline constexpr int kScoreHitOther = 10;            // points
inline constexpr int kScoreHitCenter = 50;           // points
inline constexpr float kShootSpeed = 1.0f;           // thrust factor shared by all needles
inline constexpr float kGaugeFillPerSecond = 30.0f;  // a shot every 3.3 s
inline constexpr float kNeedleThrust = 2.5f;         // f_MoveSpeed: about 0.6 s from the player to the chief
inline constexpr float kNeedleMass = 0.1f;           // kilograms
inline constexpr float kPlayerSpeed = 3.6f;          // units per second: the screen in 1.4 s
inline constexpr float kChiefStartY = 6.4f;          // above the screen: it glides in during the ready sequence
inline constexpr float kChiefRestY = 2.6f;           // just below its life bar (about 6 s of descent)
inline constexpr float kChiefMoveRange = 1.85f;      // hops between -1.85 and 1.85, always wholly on screen
inline constexpr float kChiefScale = 0.75f;
inline constexpr float kHopPuffBelowChief = -0.7f;  // a hop's puff sits at the chief's bottom
inline constexpr float kHopPuffScale = 0.8f;
inline constexpr double kHopPuffSeconds = 0.35;
inline constexpr float kPoopScale = 0.85f;
// Poops are on a collider layer of their own that they do not touch: a poop reacts to the
// player, the ground and weapons, never to another poop.
inline constexpr std::uint16_t kPoopLayer = 0x0002;
inline constexpr float kPlayerScale = 0.9f;
inline constexpr float kPlayerY = -2.55f;      // the player's feet
inline constexpr float kGroundY = -3.25f;      // poops explode here, above the thumb panel
inline constexpr int kGoldenPoopTemplate = 1;  // n_CurrentPoopIndex

// Drop parameters for a stage without a row in the level table (stage 9 and past):
// a notch harder than stage 8.
inline constexpr float kOutOfTablePoopMakingTime = 0.62f;  // seconds
inline constexpr float kOutOfTableLimitTime = 5;
inline constexpr float kOutOfTableContinueCount = 10;
inline constexpr float kOutOfTableMass = 0.68f;
inline constexpr float kOutOfTableGravity = 0.72f;

// Marching rows: position i of a line is x = -3 + 0.6 i (-2.4 .. 2.4); every row
// leaves the player at least one gap to run to.
inline constexpr const char* kPoopRows =
    "*.*.*.*.*\n"
    ".*.*.*.*.\n"
    "***...***\n"
    "..*****..\n"
    "****...**\n"
    "**..****.\n"
    "*..***..*\n"
    "..**.**..\n"
    ".***..***\n"
    "*...*...*";

// ---------------- canvas layout (pixels, y down) ----------------
inline constexpr float kTopBarHeight = 170;
inline constexpr float kThumbPanelTop = 1590;
inline constexpr float kThumbRowY = 1795;  // the joystick's and the shoot button's middle
inline constexpr float kJoystickX = 200;   // right-handed; a left hand has them the other way round
inline constexpr float kShootButtonX = 880;

}  // namespace pi::game_scene
