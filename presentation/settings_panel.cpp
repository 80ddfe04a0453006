/*
 * Builds the settings panel as a tree of widgets under one root object and hands the sliders and
 * labels to the controller that fills them. The click handlers are wired before the controller's
 * fields are set, which works because they run later, on a tap. Sorting orders are first given
 * relative to the panel and raised together in one pass near the end, so a widget has to exist
 * before that pass to be drawn in the overlay.
 */
#include "presentation/settings_panel.h"

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/back_key_target.h"
#include "presentation/online_scores_switch.h"
#include "presentation/settings_panel_ctrl.h"
#include "presentation/ui_kit.h"

namespace pi {
namespace {

// One volume: its caption, a bar with the percentage on it, and minus and plus buttons.
struct VolumeRow {
    // Non-owning: the widgets belong to objects of the world, and the caller turns these pointers
    // into the controller's Refs.
    Slider* bar;
    Text* value;
};

// The handler receives a direction, -1 or +1; how far one step goes is left to the controller. The
// bar and its number share one rectangle at `y`, and the caption stands 80 above it.
VolumeRow AddVolumeRow(World& w, GameObject& panel, const std::string& name, const std::string& caption, float y,
                       std::function<void(int)> step) {
    TextStyle captionStyle = kit::BodyStyle(44, Hex(0xfff6d8));
    captionStyle.align = TextAlign::Left;
    kit::Label(w, name + "Caption", caption, {-90, y - 80}, {620, 60}, captionStyle, &panel).sortingOrder = 2;
    Slider& bar = kit::Group(w, "sd_" + name + "Volume", {0, y}, &panel).AddComponent<Slider>();
    bar.size = {440, 56};
    bar.fillColour = "green";
    bar.sortingOrder = 2;
    Text& value = kit::Label(w, "txt_" + name + "Volume", "", {0, y}, {440, 56}, kit::CounterStyle(40), &panel);
    value.sortingOrder = 3;
    auto button = [&](const char* suffix, const char* sign, float x, int dir) {
        Button& b = kit::ButtonWith(
            w, "btn_" + name + suffix, "ui:round_blue", {x, y}, {130, 130}, sign, [step, dir] { step(dir); }, &panel,
            60);
        // Added rather than assigned, so the button's picture and its sign keep their order
        // relative to each other.
        for (Widget* wd : b.gameObject().GetComponentsInChildren<Widget>()) wd->sortingOrder += 2;
    };
    button("Down", "-", -330, -1);
    button("Up", "+", 330, +1);
    return {&bar, &value};
}

}  // namespace

// Row 0 stands one step under the online scores switch: 525 + 155 = 680. Row 1 stands at 835.
float SettingsPanelRowY(int extraRow) { return 525.0f + kSettingsRowStep * static_cast<float>(extraRow + 1); }

SettingsPanelCtrl& BuildSettingsPanel(World& w, int overlayOrder, int extraRows) {
    // Each extra row makes the panel taller; a taller panel is centred on the screen.
    const float extra = kSettingsRowStep * static_cast<float>(extraRows);
    // One extra row gives extra = 155 and lift = 117.5, so the root moves up from 960 to 842.5.
    // The panel picture is centred 40 + 77.5 below the root, which brings it back to 960, the
    // middle of the canvas.
    const float lift = extraRows > 0 ? 40 + extra / 2 : 0;
    GameObject& root = kit::Group(w, "go_SettingsPanel", {540, 960 - lift});
    // Moved down by the same lift, which cancels the root's shift and keeps the dimming on the
    // full canvas.
    UiImage& dim = kit::Group(w, "go_SettingsPanel/dim", {0, lift}, &root).AddComponent<UiImage>();
    dim.size = {1080, 1920};
    dim.color = {0, 0, 0, 0.6f};
    dim.blocksInput = true;  // nothing under the panel takes taps while it is open
    UiImage& back =
        kit::Image(w, "go_SettingsPanel/panel", "ui:panel_dark_solid", {0, 40 + extra / 2}, {960, 1560 + extra}, &root);
    back.preserveAspect = false;
    back.sortingOrder = 1;

    SettingsPanelCtrl& ctrl = root.AddComponent<SettingsPanelCtrl>();
    Ref<SettingsPanelCtrl> ref(ctrl);
    kit::Label(w, "SettingsTitle", "설정 (Settings)", {0, -590}, {860, 100}, kit::TitleStyle(66), &root).sortingOrder =
        2;
    const VolumeRow music = AddVolumeRow(w, root, "Music", "음악 (Music)", -390, [ref](int d) {
        if (ref) ref->ClickMusicVolume(d);
    });
    const VolumeRow effects = AddVolumeRow(w, root, "Effects", "효과음 (Sound effects)", -150, [ref](int d) {
        if (ref) ref->ClickEffectsVolume(d);
    });
    // The switches: a wide button each, its state written on it.
    const auto toggle = [&](const std::string& name, float y, std::function<void()> click) -> Text& {
        Button& b =
            kit::ButtonWith(w, "btn_" + name, "ui:button_purple", {0, y}, {800, 130}, "", std::move(click), &root);
        // The label is a child of the button, so the loop below raises both. Its text stays empty
        // until the controller writes the state.
        Text& t = kit::Label(w, "txt_" + name, "", {0, -4}, {740, 110}, kit::CounterStyle(42), &b.gameObject());
        t.sortingOrder = 1;
        for (Widget* wd : b.gameObject().GetComponentsInChildren<Widget>()) wd->sortingOrder += 2;
        return t;
    };
    // clang-format off
    Text& vibrationText = toggle("Vibration", 60, [ref] { if (ref) ref->ClickVibration(); });
    Text& leftHandedText = toggle("LeftHanded", 215, [ref] { if (ref) ref->ClickLeftHanded(); });
    Text& flashingText = toggle("ReduceFlashing", 370, [ref] { if (ref) ref->ClickReduceFlashing(); });
    AddOnlineScoresSwitch(w, root, 525);
    // Moves down with the extra rows: one row puts it at 845, below that row at 680.
    Button& close = kit::ButtonWith(w, "btn_CloseSettings", "ui:button_green", {0, 690 + extra}, {480, 130}, "닫기 (Close)",
                                    [ref] { if (ref) ref->ClickCloseSettings(); }, &root);
    // clang-format on
    for (Widget* wd : close.gameObject().GetComponentsInChildren<Widget>()) wd->sortingOrder += 2;

    ctrl.go_Panel = root;
    // The phone's back key closes it before the screen under it sees the key.
    root.AddComponent<BackKeyTarget>().close = [ref] {
        if (ref) ref->ClickCloseSettings();
    };
    ctrl.sd_MusicVolume = *music.bar;
    ctrl.txt_MusicVolume = *music.value;
    ctrl.sd_EffectsVolume = *effects.bar;
    ctrl.txt_EffectsVolume = *effects.value;
    ctrl.txt_Vibration = vibrationText;
    ctrl.txt_LeftHanded = leftHandedText;
    ctrl.txt_ReduceFlashing = flashingText;

    // Rows that a screen adds after this function returns miss this pass, so their builder has to
    // set the layer and order itself.
    for (Widget* wd : root.GetComponentsInChildren<Widget>()) {
        wd->renderLayer = RenderLayer::Overlay;
        wd->sortingOrder += overlayOrder;
    }
    // The controller sits on the object being hidden, so opening has to come from outside, through
    // Open().
    root.SetActive(false);
    return ctrl;
}

}  // namespace pi
