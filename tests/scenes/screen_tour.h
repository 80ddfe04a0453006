#pragma once
// A tour of every screen a player can reach, scene by scene: each scene as it opens and
// after a few seconds, then after each of its buttons is pressed, and after each button
// that press brought up (a dialog's, a panel's, an overlay's). At every stop `look` sees
// the live engine; the checks over all screens (texts fit, texts are big enough, targets
// are big enough) share it so they all see the same screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "scenes/scene_registry.h"
#include "tests/scenes/tour_pictures.h"
#include "tests/support/case_names.h"

namespace pi::test {

/// The names of the buttons a player can press now.
inline std::vector<std::string> ShownButtons(Engine& engine) {
    std::vector<std::string> names;
    for (GameObject* g : engine.world().AllObjects())
        if (const Button* b = g->GetComponent<Button>(); b && b->interactable && g->activeInHierarchy())
            names.push_back(g->name);
    return names;
}

/// The scenes the tour opens, in the registry's order.
inline std::vector<std::string> TouredScenes() {
    Engine probe;
    RegisterScenes(probe.scenes());
    return probe.scenes().Names();
}

/// How many scenes the tour opens (so a check can make sure it saw them all).
inline std::size_t SceneCount() { return TouredScenes().size(); }

/// Calls `look(engine, when)` at every stop of the tour of `scene`: as it opens, after a
/// few seconds, after each of its buttons and after each button that one brought up.
/// `prepare` runs on each new engine before the scene opens (a setting to tour it with).
/// Each scene's tour stands alone, so the checks run one case per scene, side by side.
inline void TourScreensOf(const std::string& scene, const std::function<void(Engine&, const std::string&)>& look,
                          const std::function<void(Engine&)>& prepare = {}) {
    UseTourPictures();
    // Opens `scene`, lets it settle, then presses `taps` in turn; false when one cannot be pressed.
    const auto visit = [&](Engine& engine, const std::vector<std::string>& taps) {
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        if (prepare) prepare(engine);
        engine.LoadSceneNow(scene);
        engine.RunFrames(2, 1.0 / 60);
        if (taps.empty()) look(engine, "opening");
        engine.RunFrames(60 * 4, 1.0 / 60);
        std::string after;
        for (const std::string& tap : taps) {
            GameObject* g = engine.world().FindByName(tap);
            Button* b = g ? g->GetComponent<Button>() : nullptr;
            if (!b || !b->Click()) return false;
            after += (after.empty() ? "after " : ", ") + tap;
            engine.RunFrames(30, 1.0 / 60);
            look(engine, "0.5 s " + after);
        }
        engine.RunFrames(60 * 2, 1.0 / 60);
        look(engine, taps.empty() ? "after 4 s" : "2.5 s " + after);
        return true;
    };
    std::vector<std::string> buttons;
    {
        Engine engine;
        visit(engine, {});
        if (engine.scenes().ActiveSceneName() != scene) return;  // a screen that moves on by itself
        buttons = ShownButtons(engine);
    }
    for (const std::string& button : buttons) {
        std::vector<std::string> revealed;
        {
            Engine engine;
            if (!visit(engine, {button})) continue;
            for (const std::string& b : ShownButtons(engine))
                if (std::find(buttons.begin(), buttons.end(), b) == buttons.end()) revealed.push_back(b);
        }
        for (const std::string& next : revealed) {
            Engine engine;
            visit(engine, {button, next});
        }
    }
}

/// The name of a case that tours `scene`, for a test parameterised over TouredScenes().
inline std::string SceneCaseName(const ::testing::TestParamInfo<std::string>& info) { return CaseName(info.param); }

}  // namespace pi::test
