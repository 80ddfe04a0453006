#pragma once
// The game scene's object templates: poops, needles and the chief.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace pi::game_scene {

/// Adds a sound player of `clip` to `g`.
SoundPlayer& AddSound(GameObject& g, const char* clip, bool loop = false, float volume = 1.0f);

/// A falling poop drawn with `sprite`, tagged "Poop".
ObjectTemplate PoopTemplate(const std::string& name, const std::string& sprite,
                            const std::shared_ptr<const AnimatorController>& animation);
/// The player's needle; the big hand needle (`big`) is a "Weapon" that also clears poops.
ObjectTemplate NeedleTemplate(bool big, const std::shared_ptr<const AnimatorController>& animation);

/// The widgets the chief shows its life on.
struct ChiefWidgets {
    Ref<Text> life;
    Ref<Slider> bar;
};
/// The chief with its two cheeks, centre, drop point and the poops it drops.
ObjectTemplate ChiefTemplate(ChiefWidgets widgets, const std::vector<ObjectTemplate>& poops);

}  // namespace pi::game_scene
