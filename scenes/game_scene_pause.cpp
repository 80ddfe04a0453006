/*
 * Builds the pause's widgets once, while the scene is being made, and hands them to one
 * GamePauseCtrl that runs them from then on. The pause and resume buttons only post a request to
 * GameInputs, while the back key, settings and leave call the controller through a Ref. Sorting
 * orders are first set small and relative, then the finished overlay is moved as a whole into the
 * Overlay layer, so widgets have to exist before that move to be carried along.
 */
#include "scenes/game_scene_pause.h"

#include <string>

#include "game/game_pause_ctrl.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/back_key_target.h"
#include "presentation/settings_panel.h"
#include "presentation/settings_panel_ctrl.h"
#include "presentation/ui_kit.h"
#include "scenes/game_scene_tuning.h"

namespace pi::game_scene {
namespace {

// Adds `order` instead of setting it, so widgets keep their order among themselves: the
// countdown's 3 becomes 503 with kPauseOrder.
void ToOverlay(GameObject& root, int order) {
    for (Widget* wd : root.GetComponentsInChildren<Widget>()) {
        wd->renderLayer = RenderLayer::Overlay;
        wd->sortingOrder += order;
    }
}

void Lift(Button& b, int by) {
    for (Widget* wd : b.gameObject().GetComponentsInChildren<Widget>()) wd->sortingOrder += by;
}

}  // namespace

GamePauseCtrl& AddPause(World& w, std::function<void()> leaveToMenu) {
    GameObject& holder = w.CreateObject("GamePause");
    GamePauseCtrl& pause = holder.AddComponent<GamePauseCtrl>();
    Ref<GamePauseCtrl> ref(pause);

    // The pause button, at the right end of the top bar.
    // A thumb's width each way: both rows of the bar high.
    Button& button = kit::ButtonWith(w, "btn_Pause", "ui:round_blue", {1012, 85}, {124, 124}, "",
                                     [] { Engine::Current().System<GameInputs>().Request(GameInputs::Action::Pause); });
    kit::Image(w, "btn_Pause/icon", "emoji:⏸️", {0, -2}, {72, 72}, &button.gameObject()).sortingOrder = 1;
    // Runs after the icon is attached so that the icon rises too, from 1 to 3, and stays in front
    // of the button.
    Lift(button, 2);

    GameObject& overlay = kit::Group(w, "go_PauseOverlay", {540, 960});
    UiImage& dim = kit::Group(w, "go_PauseOverlay/dim", {0, 0}, &overlay).AddComponent<UiImage>();
    dim.size = {1080, 1920};
    dim.color = {0, 0, 0, 0.55f};
    dim.blocksInput = true;  // the game under it takes no taps while it stands

    GameObject& panel = kit::Group(w, "go_PausePanel", {0, -40}, &overlay);
    // The phone's back key on the pause's panel is Resume (the settings panel, made later, is above it).
    panel.AddComponent<BackKeyTarget>().close = [ref] {
        // The widget may outlive the controller, so the Ref is tested at the moment of the click.
        if (ref) ref->ClickResume();
    };
    UiImage& back = kit::Image(w, "go_PausePanel/back", "ui:panel_dark_solid", {0, 0}, {940, 940}, &panel);
    back.preserveAspect = false;
    back.sortingOrder = 1;
    kit::Label(w, "PauseTitle", "일시 정지 (Paused)", {0, -340}, {800, 110}, kit::TitleStyle(72), &panel).sortingOrder =
        2;
    // Shared shape of the three buttons: 140 high at steps of 180, which leaves 40 pixels between
    // neighbours.
    auto action = [&](const std::string& name, const std::string& sprite, float y, const std::string& caption,
                      std::function<void()> onClick) {
        Lift(kit::ButtonWith(w, name, sprite, {0, y}, {640, 140}, caption, std::move(onClick), &panel, 50), 2);
    };
    action("btn_Resume", "ui:button_green", -180, "계속하기 (Resume)",
           [] { Engine::Current().System<GameInputs>().Request(GameInputs::Action::Resume); });
    action("btn_PauseSettings", "ui:button_blue", 0, "설정 (Settings)", [ref] {
        if (ref) ref->ClickSettings();
    });
    action("btn_LeaveGame", "ui:button_orange", 180, "메뉴로 (Leave to menu)", [ref] {
        if (ref) ref->ClickLeave();
    });
    TextStyle note = kit::BodyStyle(36, Hex(0xffd8a8));
    note.lineSpacing = 0.95f;
    Text& noteText =
        kit::Label(w, "PauseLeaveNote",
                   "나가면 이번 게임의 점수와 코인은 남지 않아요\r\n(Leaving keeps no score or coins of this game)",
                   {0, 345}, {880, 130}, note, &panel);
    noteText.sortingOrder = 2;
    noteText.minShrink = 0.95f;

    Text& countdown = kit::Label(w, "txt_Countdown", "3", {0, -40}, {600, 400}, kit::TitleStyle(260), &overlay);
    countdown.sortingOrder = 3;
    countdown.gameObject().SetActive(false);
    // Has to follow the last widget put under the overlay; one added later would stay in its old
    // layer and order.
    ToOverlay(overlay, kPauseOrder);

    pause.go_PauseOverlay = overlay;
    pause.go_PausePanel = panel;
    pause.txt_Countdown = countdown;
    // At 550 the settings panel stands above the countdown's 503, the highest order set directly
    // here.
    pause.ctrl_Settings = BuildSettingsPanel(w, kPauseOrder + 50);
    pause.leaveToMenu = std::move(leaveToMenu);
    return pause;
}

}  // namespace pi::game_scene
