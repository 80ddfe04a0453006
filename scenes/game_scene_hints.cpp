#include "scenes/game_scene_hints.h"

#include <array>
#include <string>

#include "game/first_game_hints_ctrl.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "presentation/ui_kit.h"

namespace pi {
namespace {

using Until = FirstGameHintsCtrl::Until;

struct Hint {
    const char* text;
    const char* icon;  // points at what the hint is about
    Vec2 centre;       // canvas pixels
    Vec2 size;
    float iconX;  // from the panel's centre
    Until until;
    bool handed;  // about a thumb's control: changes sides with it
};
// In the order shown: the lives under the top bar's hearts (during the ready count);
// moving and shooting above the player's head, each on the side of its control; the
// centre under the chief.
constexpr std::array<Hint, 4> kHints = {{
    // clang-format off
    {"똥에 맞으면 위의 하트가 하나 줄어요\r\nA poop costs one of the hearts at the top", "emoji:👆", {540, 330}, {1000, 160},
     -420, Until::Read, false},
    // clang-format on
    {"조이스틱으로 움직여요\r\nMove with the joystick", "emoji:👇", {370, 1190}, {700, 160}, -280, Until::Moved, true},
    // clang-format off
    {"게이지가 차면 쏘세요\r\nShoot when the gauge is full", "emoji:👇", {710, 1190}, {700, 160}, 280, Until::Shot, true},
    {"가운데를 맞히면 다섯 배!\r\nThe centre counts five times", "emoji:👆", {540, 640}, {860, 160}, -330, Until::Read,
     // clang-format on
     false},
}};
constexpr float kIconRoom = 100;  // the text keeps clear of the pointing hand at its side
constexpr int kHintOrder = 25;    // over the play field and the bars, under the banners' pop-ins

}  // namespace

FirstGameHintsCtrl& AddFirstGameHints(World& w, std::vector<Ref<GameObject>>& handed) {
    FirstGameHintsCtrl& hints = w.CreateObject("FirstGameHints").AddComponent<FirstGameHintsCtrl>();
    for (std::size_t i = 0; i < kHints.size(); ++i) {
        const Hint& h = kHints[i];
        const std::string name = "go_Hint[" + std::to_string(i) + "]";
        TextStyle style = kit::BodyStyle(40);
        style.outline = 3;
        style.outlineColor = Hex(0x10223d);
        Text& text =
            kit::TitleOn(w, name, "ui:panel_dark", h.centre, h.size, name + "/text", h.text, style, kHintOrder);
        GameObject& panel = *text.gameObject().transform().parent();
        text.size.x -= kIconRoom;
        text.wrap = false;      // two lines as written
        text.minShrink = 0.9f;  // and never small: the panels are made to hold them
        text.transform().SetLocalPosition({h.iconX < 0 ? kIconRoom * 0.5f : -kIconRoom * 0.5f, 0, 0});
        UiImage& icon = kit::Image(w, name + "/icon", h.icon, {h.iconX, 0}, {100, 100}, &panel);
        icon.sortingOrder = kHintOrder + 1;
        hints.go_Hints.push_back({Ref<GameObject>(panel), h.until});
        if (h.handed)
            for (GameObject* g : {&panel, &text.gameObject(), &icon.gameObject()}) handed.emplace_back(*g);
    }
    return hints;
}

}  // namespace pi
