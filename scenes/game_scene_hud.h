#pragma once
// The game scene's canvas parts: the top bar, the banners and the result panel.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace pi {
class GameResultOver_Ctrl;
}

namespace pi::game_scene {

/// Lifts a widget and everything drawn on it above `order` (keeping their order among themselves).
void DrawAbove(GameObject& g, int order);

/// The counters, hearts and progress at the top, and the chief's life under them.
struct TopBar {
    Ref<Text> coins, score, level, levelKorean, upgradeText, chiefLife;
    Ref<Slider> upgrade, chiefBar;
    std::vector<Ref<UiImage>> hearts;
};
TopBar BuildTopBar(World& w);

/// A hidden banner with its caption, shown by its animation.
GameObject& Banner(World& w, const std::string& name, const std::string& sprite, const std::string& caption,
                   std::shared_ptr<const AnimatorController> animation);

/// The result panel with its counters and the home and rank buttons.
struct ResultPanel {
    Ref<GameResultOver_Ctrl> ctrl;
    Ref<GameObject> object;
};
ResultPanel BuildResultPanel(World& w);

}  // namespace pi::game_scene
