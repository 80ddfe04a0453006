#pragma once
// The game scene's animation controllers, one per kind of object.
#include <memory>
#include <string>

#include "platform/anim/animator.h"

namespace pi::game_scene {

/// The chief: idles, laughs on "tri_ButtockWin", shakes and fades on "tri_ButtockDestroy".
std::shared_ptr<const AnimatorController> ChiefAnimation();
/// A poop: wobbles as it falls, bursts on "tri_PoopExplosion" and is destroyed.
std::shared_ptr<const AnimatorController> PoopAnimation();
/// The puff a hop of the chief leaves behind: it swells and fades.
std::shared_ptr<const AnimatorController> HopPuffAnimation();
/// A needle: plays its launch sound, flies, bursts on "tri_HitOther" or "tri_HitCenter".
std::shared_ptr<const AnimatorController> NeedleAnimation();
/// The player: idle and walk by "f_Speed", "tri_Win" and "tri_Die".
std::shared_ptr<const AnimatorController> PlayerAnimation();
/// A banner shown on `trigger`: the ready banner hides itself, the win and lose banners
/// (`opensResult`) open the result panel when their animation ends.
std::shared_ptr<const AnimatorController> BannerAnimation(const std::string& trigger, bool opensResult);

}  // namespace pi::game_scene
