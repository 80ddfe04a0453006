/*
 * Builds the widgets once and ties them to one CloudCopyCtrl: texts and panels that change later
 * go into its fields, and each button calls one of its methods through Bound. The small panels
 * share one sequence: SmallPanel makes the backdrop, card and title, the content is added with
 * sorting orders relative to the card, Finish lifts everything above the settings panel and hides
 * it, and the controller receives the root to show later. Finish must follow the content, because
 * it changes only widgets that already exist. Positions inside a panel are offsets from its
 * middle, with y growing downwards.
 */
#include "presentation/cloud_copy_rows.h"

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/back_key_target.h"
#include "presentation/cloud_copy_ctrl.h"
#include "presentation/settings_panel.h"
#include "presentation/settings_panel_ctrl.h"
#include "presentation/ui_kit.h"

namespace pi {
namespace {

using Click = void (CloudCopyCtrl::*)();

// Captures the Ref by value and tests it at each click, so a button that outlives the controller
// does nothing instead of calling into a destroyed object.
std::function<void()> Bound(Ref<CloudCopyCtrl> ctrl, Click click) {
    return [ctrl, click] {
        if (ctrl) (ctrl.get()->*click)();
    };
}

// A button whose caption is a text widget of its own (for captions that change).
Text& CaptionedButton(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
                      std::function<void()> click, GameObject& parent, int textSize = 40) {
    // The button's own caption stays empty, because the label below carries the text and is what
    // the caller gets back to change.
    Button& b = kit::ButtonWith(w, name, sprite, centre, size, "", std::move(click), &parent);
    // Swaps the four-character prefix: "btn_BackupProgress" gives "txt_BackupProgress". A name
    // shorter than four characters would make substr throw.
    Text& t = kit::Label(w, "txt_" + name.substr(4), "", {0, -4}, {size.x - 50, size.y - 20},
                         kit::CounterStyle(textSize), &b.gameObject());
    t.sortingOrder = 1;
    t.wrap = false;  // its two lines as written: a long one shrinks rather than breaks
    return t;
}

// One small panel over the whole canvas: a dim backdrop taking every tap, a dark card, a title.
GameObject& SmallPanel(World& w, const std::string& name, const std::string& title, float height) {
    // The middle of the 1080 x 1920 canvas, so the backdrop at {0, 0} covers all of it.
    GameObject& root = kit::Group(w, name, {540, 960});
    UiImage& dim = kit::Group(w, name + "/dim", {0, 0}, &root).AddComponent<UiImage>();
    dim.size = {1080, 1920};
    dim.color = {0, 0, 0, 0.55f};
    dim.blocksInput = true;
    UiImage& card = kit::Image(w, name + "/card", "ui:panel_dark_solid", {0, 0}, {900, height}, &root);
    // Lets the card picture stretch to 900 by `height`, whatever its own proportions.
    card.preserveAspect = false;
    card.sortingOrder = 1;
    // Keeps the title 90 below the card's top edge at any height: for 900 it sits at -450 + 90 =
    // -360.
    kit::Label(w, name + "/title", title, {0, -height / 2 + 90}, {800, 100}, kit::TitleStyle(56), &root).sortingOrder =
        2;
    return root;
}

// A panel's button with its caption as a label of its own, drawn over the button's picture.
Button& PanelButton(World& w, const std::string& name, const std::string& sprite, Vec2 centre,
                    const std::string& caption, std::function<void()> click, GameObject& parent,
                    Vec2 size = {360, 130}) {
    Button& b = kit::ButtonWith(w, name, sprite, centre, size, "", std::move(click), &parent);
    // The caption is 30 narrower and 20 lower in height than the button, and buttons under 300
    // wide get smaller text: a 260 x 130 button has a 230 x 110 caption at size 36.
    Text& t = kit::Label(w, name + "/caption", caption, {0, -4}, {size.x - 30, size.y - 20},
                         kit::CounterStyle(size.x < 300 ? 36 : 40), &b.gameObject());
    t.sortingOrder = 1;
    // Raises picture and caption together, which keeps the caption in front: its 1 becomes 3,
    // while the card is at 1 and the title at 2.
    for (Widget* wd : b.gameObject().GetComponentsInChildren<Widget>()) wd->sortingOrder += 2;  // over the card
    return b;
}

Text& PanelText(World& w, const std::string& name, Vec2 centre, Vec2 size, int textSize, GameObject& parent) {
    Text& t = kit::Label(w, name, "", centre, size, kit::BodyStyle(textSize, Hex(0xfff6d8)), &parent);
    t.sortingOrder = 2;
    return t;
}

// Every widget of `root` in the Overlay layer, above `order`; the panel starts hidden.
void Finish(GameObject& root, int order, bool hidden) {
    // Adds to the orders already set, so relative depth inside the panel is kept, and a second
    // call on the same root would lift it twice. With `order` 120, the card's 1 becomes 121 and
    // the title's 2 becomes 122.
    for (Widget* wd : root.GetComponentsInChildren<Widget>()) {
        wd->renderLayer = RenderLayer::Overlay;
        wd->sortingOrder += order;
    }
    if (hidden) root.SetActive(false);
}

}  // namespace

CloudCopyCtrl& AddCloudCopyRows(World& w, SettingsPanelCtrl& panel, int firstRow, int overlayOrder) {
    // `panel` must already have its go_Panel, which is dereferenced here without a test.
    GameObject& settings = *panel.go_Panel;
    GameObject& holder = kit::Group(w, "go_CloudCopy", {0, 0}, &settings);
    // The controller gets an object of its own, outside the settings panel and the small panels,
    // so showing or hiding those does not switch its object on or off.
    CloudCopyCtrl& ctrl = w.CreateObject("CloudCopyCtrl").AddComponent<CloudCopyCtrl>();
    Ref<CloudCopyCtrl> ref(ctrl);

    // The row, in the settings panel: the backup (its state on it) and the restore, side by side.
    const float y = SettingsPanelRowY(firstRow);
    // Left without text here; the controller's ShowSwitch writes it from the stored switch.
    // Centres at -225 and 225 with a width of 440 leave a gap of 10 between the two buttons.
    ctrl.txt_BackupProgress = CaptionedButton(w, "btn_BackupProgress", "ui:button_purple", {-225, y}, {440, 130},
                                              Bound(ref, &CloudCopyCtrl::ClickBackupProgress), holder, 36);
    CaptionedButton(w, "btn_RestoreFromCode", "ui:button_purple", {225, y}, {440, 130},
                    Bound(ref, &CloudCopyCtrl::ClickRestoreFromCode), holder, 36)
        .SetText("코드로 복원\r\n(Restore from a code)");
    // Only the row's own widgets are under `holder`, so the rest of the settings panel keeps its
    // layer and order.
    for (Widget* wd : holder.GetComponentsInChildren<Widget>()) {
        wd->renderLayer = RenderLayer::Overlay;
        wd->sortingOrder += overlayOrder + 2;
    }
    // Leaves room over the row, whose captions end at overlayOrder + 3: with overlayOrder 100 they
    // are at 103, and the small panels count from 120.
    const int above = overlayOrder + 20;

    // The recovery code, grouped for reading, with the backup's state.
    GameObject& code = SmallPanel(w, "go_RecoveryCodePanel", "진행 백업 (Back up progress)", 900);
    // The plate spans y from -215 to 35, and the status text starts right at 35; moving or
    // enlarging one means shifting the other.
    kit::Image(w, "go_RecoveryCodePanel/plate", "ui:panel_dark", {0, -90}, {760, 250}, &code).sortingOrder = 2;
    TextStyle codeStyle = kit::CounterStyle(66);
    ctrl.txt_RecoveryCode = kit::Label(w, "txt_RecoveryCode", "", {0, -90}, {720, 220}, codeStyle, &code);
    ctrl.txt_RecoveryCode->sortingOrder = 3;
    ctrl.txt_BackupStatus = PanelText(w, "txt_BackupStatus", {0, 90}, {820, 110}, 36, code);
    // Fixed text, so the controller keeps no reference to it.
    PanelText(w, "txt_RecoveryCodeHint", {0, 210}, {840, 110}, 36, code)
        .SetText("다른 기기에서 이 코드로 복원할 수 있습니다\r\n(Restore on another device with this code)");
    // The switch, the copy and the close button in one row.
    Button& toggle = PanelButton(w, "btn_BackupSwitch", "ui:button_purple", {-280, 340}, "",
                                 Bound(ref, &CloudCopyCtrl::ClickBackupSwitch), code, {260, 130});
    // PanelButton returns the button and not its caption, so the switch gets a second label the
    // controller can rewrite; the built-in caption stays empty.
    ctrl.txt_BackupSwitch =
        kit::Label(w, "txt_BackupSwitch", "", {0, -4}, {230, 110}, kit::CounterStyle(36), &toggle.gameObject());
    // Set by hand to the level of the other captions, because this label was added after
    // PanelButton had raised its widgets.
    ctrl.txt_BackupSwitch->sortingOrder = 3;
    PanelButton(w, "btn_CopyRecoveryCode", "ui:button_purple", {0, 340}, "복사\r\n(Copy)",
                Bound(ref, &CloudCopyCtrl::ClickCopyRecoveryCode), code, {260, 130});
    PanelButton(w, "btn_CloseRecoveryCode", "ui:button_green", {280, 340}, "닫기\r\n(Close)",
                Bound(ref, &CloudCopyCtrl::ClickCloseRecoveryCode), code, {260, 130});
    code.AddComponent<BackKeyTarget>().close = Bound(ref, &CloudCopyCtrl::ClickCloseRecoveryCode);
    Finish(code, above, true);
    ctrl.go_RecoveryCodePanel = code;

    // The code entry.
    GameObject& entry = SmallPanel(w, "go_RestoreCodePanel", "코드로 복원 (Restore)", 800);
    kit::Image(w, "go_RestoreCodePanel/field", "ui:panel_dark", {0, -100}, {800, 140}, &entry).sortingOrder = 2;
    ctrl.txt_TypedCode = kit::Label(w, "txt_TypedCode", "", {0, -100}, {760, 110}, kit::CounterStyle(54), &entry);
    ctrl.txt_TypedCode->sortingOrder = 3;
    ctrl.txt_RestoreStatus = PanelText(w, "txt_RestoreStatus", {0, 70}, {820, 140}, 36, entry);
    PanelButton(w, "btn_FetchCopy", "ui:button_green", {-200, 290}, "확인 (OK)",
                Bound(ref, &CloudCopyCtrl::ClickFetchCopy), entry);
    PanelButton(w, "btn_CancelRestoreCode", "ui:button_purple", {200, 290}, "취소 (Cancel)",
                Bound(ref, &CloudCopyCtrl::ClickCancelRestoreCode), entry);
    // Uses the Cancel button's handler, not a plain hide, because typing has to stop as well.
    entry.AddComponent<BackKeyTarget>().close = Bound(ref, &CloudCopyCtrl::ClickCancelRestoreCode);
    Finish(entry, above, true);
    ctrl.go_RestoreCodePanel = entry;

    // What the copy holds, and the question.
    GameObject& confirm = SmallPanel(w, "go_RestoreConfirmPanel", "이 백업으로 바꿀까요?", 1100);
    PanelText(w, "txt_RestoreQuestion", {0, -350}, {800, 80}, 36, confirm)
        .SetText("(Replace your progress with this backup?)");
    // Filled by the fetch callback with four lines: stage, coins, ship parts and time saved.
    ctrl.txt_CopyHolds = kit::Label(w, "txt_CopyHolds", "", {0, -90}, {760, 360}, kit::CounterStyle(46), &confirm);
    ctrl.txt_CopyHolds->sortingOrder = 3;
    ctrl.txt_CopyHolds->wrap = false;  // one line each: a long one shrinks rather than breaks
    PanelText(w, "txt_RestoreKeepsOld", {0, 190}, {840, 110}, 36, confirm)
        .SetText("지금 기록은 이 기기에 따로 보관됩니다\r\n(The progress on this device is kept aside)");
    PanelButton(w, "btn_ConfirmRestore", "ui:button_green", {-200, 400}, "바꾸기 (Replace)",
                Bound(ref, &CloudCopyCtrl::ClickConfirmRestore), confirm);
    PanelButton(w, "btn_CancelRestore", "ui:button_purple", {200, 400}, "취소 (Cancel)",
                Bound(ref, &CloudCopyCtrl::ClickCancelRestore), confirm);
    // Going back counts as Cancel, so the fetched code is dropped too.
    confirm.AddComponent<BackKeyTarget>().close = Bound(ref, &CloudCopyCtrl::ClickCancelRestore);
    Finish(confirm, above, true);
    ctrl.go_RestoreConfirmPanel = confirm;

    // After a restore, on the reloaded menu: how it went.
    GameObject& notice = SmallPanel(w, "go_RestoreNotice", "복원 (Restore)", 700);
    // Filled in the controller's Start, and only when the service has a restore outcome to report.
    ctrl.txt_RestoreNotice = PanelText(w, "txt_RestoreNotice", {0, -20}, {800, 300}, 38, notice);
    PanelButton(w, "btn_CloseRestoreNotice", "ui:button_green", {0, 230}, "닫기 (Close)",
                Bound(ref, &CloudCopyCtrl::ClickCloseRestoreNotice), notice);
    notice.AddComponent<BackKeyTarget>().close = Bound(ref, &CloudCopyCtrl::ClickCloseRestoreNotice);
    Finish(notice, above, true);
    ctrl.go_RestoreNotice = notice;
    return ctrl;
}

}  // namespace pi
