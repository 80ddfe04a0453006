#pragma once
// GameFinishManager_Ctrl: the ending ("GameFinish"), opened by the stage map once all
// nine stages are won. Its home button wipes the run's progress so that a new run
// starts from stage 1; the back key leaves the application with the progress untouched.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class AdmobBanner_Ctrl;

class GameFinishManager_Ctrl : public Behaviour {
public:
    // ---- fields ----
    Ref<AdmobBanner_Ctrl> ctrl_AdmobBanner;  // scene setting: the ending's ad placement

    /// On Android, in a frame the back key is held: the exit advertisement if one is ready, and the application ends at once.
    void Update() override;
    /// Resets the run (coins 0, rank 1, stage 1, upgrade 1.0, parts 0, one vaccine), then opens "StartGame".
    void ClickHomeButton();

private:
    void SetGameSettingValue();
};

}  // namespace pi
