#include "scenes/game_scene_hints.h"

#include <array>
#include <string>

#include "game/first_game_hints_ctrl.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "presentation/ui_kit.h"

namespace pi {
namespace {

struct Hint {
    const char* text;
    const char* icon;  // points at what the hint is about
    Vec2 centre;       // canvas pixels
    Vec2 iconOffset;   // from the panel's centre
};
// Above the joystick and the shoot button (either side of the player), under the chief: in the order they are shown.
constexpr std::array<Hint, 3> kHints = {{
    {"조이스틱으로 움직여요\r\nMove with the joystick", "emoji:👇", {250, 1330}, {-170, 0}},
    {"게이지가 차면 쏘세요\r\nShoot when the gauge is full", "emoji:👇", {830, 1330}, {170, 0}},
    {"가운데를 맞히면 다섯 배!\r\nThe centre counts five times", "emoji:👆", {540, 640}, {-330, 0}},
}};
constexpr Vec2 kJoystickHintSize{480, 150};  // beside the player, not over it
constexpr Vec2 kCentreHintSize{860, 150};
constexpr int kHintOrder = 25;  // over the play field and the bars, under the banners' pop-ins

}  // namespace

void AddFirstGameHints(World& w) {
    FirstGameHintsCtrl& hints = w.CreateObject("FirstGameHints").AddComponent<FirstGameHintsCtrl>();
    for (std::size_t i = 0; i < kHints.size(); ++i) {
        const Hint& h = kHints[i];
        const std::string name = "go_Hint[" + std::to_string(i) + "]";
        const Vec2 size = i == 2 ? kCentreHintSize : kJoystickHintSize;
        TextStyle style = kit::BodyStyle(38);
        style.outline = 3;
        style.outlineColor = Hex(0x10223d);
        // The text keeps clear of the pointing hand at its side.
        const float iconRoom = 90;
        Text& text = kit::TitleOn(w, name, "ui:panel_dark", h.centre, size, name + "/text", h.text, style, kHintOrder);
        GameObject& panel = *text.gameObject().transform().parent();
        text.size.x -= iconRoom;
        text.wrap = false;  // two lines as written, smaller rather than broken again
        text.transform().SetLocalPosition({h.iconOffset.x < 0 ? iconRoom * 0.5f : -iconRoom * 0.5f, 0, 0});
        UiImage& icon = kit::Image(w, name + "/icon", h.icon, h.iconOffset, {96, 96}, &panel);
        icon.sortingOrder = kHintOrder + 1;
        hints.go_Hints.emplace_back(panel);
    }
}

}  // namespace pi
