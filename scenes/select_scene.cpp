// The stage map: the island picture over the whole canvas, a check mark waiting on
// each of its nine steps, and the player's figure at the beach. The figure's walk is
// animation data (screens/stage_walk_animation); at stage 9 the walk ends on the
// volcano and a card offers the final stage, which the map never opens by itself.
#include "scenes/select_scene.h"

#include <string>

#include "content/island_map.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/ui/widgets.h"
#include "presentation/go_any_scene.h"
#include "presentation/ui_kit.h"
#include "screens/game_step_manager_ctrl.h"
#include "screens/meta_layout.h"
#include "screens/stage_walk_animation.h"
#include "screens/stage_walk_skip_ctrl.h"

namespace pi {
namespace {

constexpr Vec2 kFigureSize{130, 150};     // px
constexpr Vec2 kFigureOnStep{-72, -70};   // px: the figure stands at the left of its step, feet on it
constexpr Vec2 kBeach{420, 1800};         // px: where the walk begins, below step 1
constexpr Vec2 kMarkOffset{52, -58};      // px: a check mark sits at the step's upper right
constexpr float kMarkSize = 92;           // px
constexpr float kSecondsPerStep = 0.45f;  // walking pace
constexpr float kArrivalSeconds = 0.8f;   // a moment on the step before the game opens

GameObject& FinalStageCard(World& w) {
    GameObject& card = kit::Group(w, "go_FinalStage", {540, 1430});
    kit::Image(w, "go_FinalStage/panel", "ui:panel_wood", {0, 0}, {900, 470}, &card).preserveAspect = false;
    kit::Image(w, "go_FinalStage/icon", "fire", {-330, -150}, {90, 90}, &card).sortingOrder = 1;
    kit::Label(w, "go_FinalStage/title", "최종 스테이지!\r\nFinal stage", {0, -125}, {560, 140}, kit::TitleStyle(56),
               &card)
        .sortingOrder = 1;
    TextStyle body = kit::BodyStyle(36, Hex(0xfff6d8));
    kit::Label(w, "go_FinalStage/text", "똥추장의 마을로 들어갑니다\r\nInto the poop chief's village", {0, -10},
               {820, 100}, body, &card)
        .sortingOrder = 1;
    GoAnyScene& go = card.AddComponent<GoAnyScene>();
    Ref<GoAnyScene> g(go);
    kit::ButtonWith(
        w, "GoSelectedScene(GameScene)", "ui:button_red", {130, 135}, {460, 130}, "도전! Go",
        [g] {
            if (g) g->GoSelectedScene("GameScene");
        },
        &card, 54);
    kit::ButtonWith(
        w, "GoSelectedScene(StartGame)", "ui:button_grey", {-255, 135}, {260, 130}, "홈 Home",
        [g] {
            if (g) g->GoSelectedScene("StartGame");
        },
        &card, 44);
    for (Widget* widget : card.GetComponentsInChildren<Widget>()) widget->sortingOrder += 100;
    card.SetActive(false);
    return card;
}

}  // namespace

void BuildSelectScene(World& w) {
    kit::Image(w, "img_IslandMap", "map:island", {540, 960}, {1080, 1920}).preserveAspect = false;
    kit::TitleOn(w, "img_Title", "ui:banner", {540, 135}, {940, 250}, "txt_Title",
                 "똥마을 가는 길\r\nRoad to the poop village", kit::TitleStyle(50), 1);

    const std::array<Vec2, 9>& steps = IslandMap::StepPositions();
    std::vector<Ref<GameObject>> marks;
    const auto markAnim = MakeMarkCheckController();
    for (int i = 0; i < GameStepManagerCtrl::STEP_COUNT; ++i) {
        const Vec2 at = steps[static_cast<std::size_t>(i)] + kMarkOffset;
        UiImage& mark =
            kit::Image(w, "MarkCheck_Array[" + std::to_string(i) + "]", "ui:check", at, {kMarkSize, kMarkSize});
        mark.sortingOrder = 5;
        mark.gameObject().AddComponent<Animator>(markAnim);
        mark.gameObject().SetActive(false);
        marks.emplace_back(mark.gameObject());
    }

    StageWalkLayout walk;
    walk.start = kBeach + kFigureOnStep;
    for (std::size_t i = 0; i < steps.size(); ++i) walk.steps[i] = steps[i] + kFigureOnStep;
    walk.secondsPerStep = kSecondsPerStep;
    walk.arrivalSeconds = kArrivalSeconds;
    walk.finalStageControls = FinalStageCard(w);

    UiImage& figure = kit::Image(w, "Player_Animator", "player_stand", walk.start, kFigureSize);
    figure.sortingOrder = 7;
    Animator& animator = figure.gameObject().AddComponent<Animator>(MakeStageWalkController(walk));
    GameStepManagerCtrl& map = figure.gameObject().AddComponent<GameStepManagerCtrl>();
    map.Player_Animator = animator;
    map.MarkCheck_Array = std::move(marks);

    // A tap anywhere on the map (under the final stage's card) skips the walk to its end.
    StageWalkSkipCtrl& skip = figure.gameObject().AddComponent<StageWalkSkipCtrl>();
    skip.at_Walk = animator;
    Ref<StageWalkSkipCtrl> s(skip);
    UiImage& clear = kit::Image(w, "ClickSkipWalk", "", {540, 960}, {1080, 1920});
    clear.color = {0, 0, 0, 0};  // nothing to see: the whole map is the button
    clear.sortingOrder = 50;
    Button& tap = clear.gameObject().AddComponent<Button>();
    tap.size = clear.size;
    tap.sortingOrder = 50;
    tap.onClick = [s] {
        if (s) s->ClickSkipWalk();
    };
}

void RegisterSelectScene(SceneManager& scenes) { scenes.Register("SelectScene", BuildSelectScene); }

}  // namespace pi
