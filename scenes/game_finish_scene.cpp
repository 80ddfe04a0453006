// The ending: the whole ship sailing, the congratulations in both languages, and the
// button that starts a new run (its note says what the reset keeps). The ad banner
// takes the bottom 150 pixels.
#include "scenes/game_finish_scene.h"

#include <memory>

#include "ads/admob_banner_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"
#include "presentation/ui_kit.h"
#include "screens/meta_layout.h"
#include "screens/game_finish_manager_ctrl.h"

namespace pi {
namespace {

// Wraps a single animation state in a controller that starts in it and repeats it. The state comes
// by value, so the name and loop flag are set on a copy, and the caller fills in just the length
// and the curves.
std::shared_ptr<AnimatorController> Looping(AnimState s) {
    auto c = std::make_shared<AnimatorController>();
    s.name = "Loop";
    s.loop = true;
    c->states = {s};
    c->entry = "Loop";
    return c;
}

}  // namespace

void BuildGameFinishScene(World& w) {
    meta::Backdrop(w, "bg:9");
    // Covers the full canvas at 30 percent opacity, so the backdrop still shows through.
    kit::Image(w, "shade", "", {540, 960}, {1080, 1920}).color = {0.04f, 0.06f, 0.1f, 0.3f};

    GameObject& root = w.CreateObject("GameFinishManager_Ctrl");
    GameFinishManager_Ctrl& finish = root.AddComponent<GameFinishManager_Ctrl>();
    Ref<GameFinishManager_Ctrl> f(finish);

    // ---- the congratulations (y 80..520) ----
    kit::TitleOn(w, "img_Title", "ui:banner_gold", {540, 195}, {960, 280}, "txt_Title",
                 "축하합니다!\r\nCongratulations!", kit::TitleStyle(64));
    // Two mirrored pairs around the middle at x = 540: 120 and 960 are each 420 away, 250 and 830
    // each 290.
    for (auto [x, y, sprite] : {std::tuple{120.0f, 420.0f, "party"}, std::tuple{960.0f, 420.0f, "party"},
                                std::tuple{250.0f, 560.0f, "sparkles"}, std::tuple{830.0f, 560.0f, "sparkles"}}) {
        UiImage& deco = kit::Image(w, "img_Deco", sprite, {x, y}, {110, 110});
        AnimState pulse;
        pulse.length = 1.2f;
        // Each key is a time and a value. The last key falls on the state's length and repeats the
        // first value, so the loop has no visible jump.
        pulse.scale = {{{0, 1}, {0.6f, 1.2f}, {1.2f, 1}}};
        deco.gameObject().AddComponent<Animator>(Looping(pulse));
    }
    TextStyle kor = kit::TitleStyle(46);
    kit::Label(w, "txt_Escape", "아홉 개의 배 부품을 모두 모아\r\n똥섬을 탈출했습니다!", {540, 420}, {700, 140}, kor);

    // ---- the ship at sea (y 560..1200) ----
    kit::Image(w, "img_Glow", "ui:glow", {540, 880}, {820, 820});
    UiImage& ship = kit::Image(w, "img_Ship", "ship:full", {540, 880}, {760, 600});
    ship.sortingOrder = 1;
    AnimState sail;
    sail.length = 3.0f;
    // Offset and rotation use the same key times, so the ship reaches the far end of its movement
    // just as its tilt reaches 3.
    sail.offsetY = {{{0, 0}, {1.5f, -24}, {3.0f, 0}}};
    sail.rotation = {{{0, -3}, {1.5f, 3}, {3.0f, -3}}};
    ship.gameObject().AddComponent<Animator>(Looping(sail));
    // The strip covers y 1110 to 1250 and the ship's rectangle ends at 880 + 300 = 1180, so the
    // two overlap. Keeping the aspect would stop the picture from filling the whole width.
    kit::Image(w, "img_Waves", "wave", {540, 1180}, {1080, 140}).preserveAspect = false;
    TextStyle eng = kit::BodyStyle(40, Hex(0xfff6d8));
    kit::Label(w, "txt_Escape_Eng", "You collected all nine ship parts\r\nand escaped Poop Island!", {540, 1290},
               {980, 120}, eng);

    // ---- a new run (y 1380..1740) ----
    kit::ButtonWith(
        w, "ClickHomeButton", "ui:button_green", {540, 1480}, {720, 150}, "처음부터 다시  New run",
        [f] {
            // Does nothing if the Ref is empty by the time of the tap.
            if (f) f->ClickHomeButton();
        },
        nullptr, 52);
    TextStyle note = kit::BodyStyle(36, Hex(0xffe8a3));
    kit::Label(w, "txt_Reset_Note",
               "진행 상황이 처음으로 돌아갑니다. 최고 점수와 아이템은 그대로!\r\nYour progress starts over; best score "
               "and items stay.",
               {540, 1650}, {1000, 150}, note);

    AdmobBanner_Ctrl& admob = w.CreateObject("ctrl_AdmobBanner").AddComponent<AdmobBanner_Ctrl>();
    admob.ad_position = AdPosition::Bottom;
    finish.ctrl_AdmobBanner = admob;
}

// Passes the builder without calling it, so registering creates none of the screen's objects.
void RegisterGameFinishScene(SceneManager& scenes) { scenes.Register("GameFinish", BuildGameFinishScene); }

}  // namespace pi
