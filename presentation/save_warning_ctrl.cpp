#include "presentation/save_warning_ctrl.h"

#include "core/prefs.h"
#include "presentation/ui_kit.h"

namespace pi {

void SaveWarningCtrl::Update() {
    GameObject* strip = go_Warning.get();
    if (!strip) return;
    const bool failing = Prefs().WritesFailing();
    // SetActive is called just when the state changes, not on every frame.
    if (strip->activeSelf() != failing) strip->SetActive(failing);
}

SaveWarningCtrl& AddSaveWarning(World& w, Vec2 centre, float width) {
    // The controller lives on its own object: an inactive strip still gets checked.
    SaveWarningCtrl& ctrl = w.CreateObject("SaveWarning").AddComponent<SaveWarningCtrl>();
    // Two lines, so both languages stay readable on a phone whatever the strip's width.
    UiImage& strip = kit::Image(w, "go_Save_Warning", "", centre, {width, 92});
    strip.color = {0.55f, 0.1f, 0.1f, 0.85f};
    strip.sortingOrder = 40;
    Text& text = kit::Label(w, "go_Save_Warning/text", SaveWarningCtrl::SAVE_WARNING, {0, 0}, {width - 20, 88},
                            kit::BodyStyle(34), &strip.gameObject());
    text.minShrink = 1;
    text.style.lineSpacing = 0.9f;
    text.sortingOrder = 41;
    ctrl.go_Warning = strip.gameObject();
    strip.gameObject().SetActive(false);
    return ctrl;
}

}  // namespace pi
