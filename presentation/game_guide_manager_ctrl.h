#pragma once
// GameGuideManager_Ctrl: the how-to-play screen ("GameGuide") with two tabs: how to
// play, and how the player's rank goes up.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "presentation/exit_ad_link.h"

namespace pi {

class GameGuideManager_Ctrl : public Behaviour {
public:
    // ---- fields; scene settings ----
    Ref<GameObject> go_HowToPlay;  // the how-to-play panel
    Ref<GameObject> go_LevelUp;    // the panel on how the rank goes up
    ExitAdLink ctrl_AdMobBanner;   // the screen's ad placement

    /// On Android, every frame the back key is held: the exit advertisement, if one is loaded.
    void Update() override;

    /// Shows the how-to-play panel and hides the rank panel.
    void ClickHowtoPlay();
    /// Hides the how-to-play panel and shows the rank panel.
    void ClickLevelUpPlayer();
    /// Opens the main menu ("StartGame").
    void ClickHomeButton();
};

}  // namespace pi
