#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/render_types.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scenes/scene_registry.h"
#include "tests/scenes/screen_tour.h"

namespace pi {
namespace {

// Every text of every scene fits where it is drawn: inside its own rectangle, inside the
// picture or button it sits on, and on the canvas. Windows of any size (540 x 960,
// 1080 x 1920) show the same 1080 x 1920 canvas scaled, so canvas pixels are what count.
// Screens are visited as they open, after a few seconds, and after each of their buttons
// is pressed (panels, help pages, messages and overlays that open on a tap).

constexpr float kSlack = 2;  // pixels of rounding

bool Inside(const RectF& inner, const RectF& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Right() <= outer.Right() + kSlack &&
           inner.Bottom() <= outer.Bottom() + kSlack;
}

std::string Describe(const RectF& r) {
    std::ostringstream o;
    o << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
    return o.str();
}

// What a text is drawn on: a picture on its own object or an object above it, or a
// picture beside it under the text's middle; the smallest such, since that is the one
// the text reads against.
// Its room is the picture less the part its sprite keeps free of text (a ribbon's tails).
struct Container {
    std::string name;
    RectF room;
};
std::optional<Container> ContainerOf(const GameObject& g, const Text& text) {
    std::optional<Container> best;
    const auto consider = [&](const GameObject& o, bool mustCover) {
        const UiImage* img = o.GetComponent<UiImage>();
        if (!img || !o.activeInHierarchy() || img->color.a <= 0) return;
        if (mustCover && (img->sortingOrder > text.sortingOrder || !img->rect().Contains(text.rect().Centre()))) return;
        const RectF r = img->rect();
        if (best && r.w * r.h >= best->room.w * best->room.h) return;
        best = Container{o.name, img->ContentRect()};
    };
    consider(g, false);  // a caption on its own picture (a banner)
    for (const GameObject* p = g.transform().parent(); p; p = p->transform().parent()) consider(*p, false);
    const GameObject* parent = g.transform().parent();
    for (GameObject* o : g.world().AllObjects())
        if (o != &g && o->transform().parent() == parent && o->GetComponent<Text>() == nullptr) consider(*o, true);
    return best;
}

class TextFitTest : public ::testing::Test {
protected:
    TextFitTest() {
        SetPrefs(&store);
        Log::SetEcho(false);
    }
    ~TextFitTest() override { SetPrefs(nullptr); }

    // Every shown text widget of the live scene that does not fit, one line each.
    void Check(Engine& engine, const std::string& when) {
        const std::string scene = engine.scenes().ActiveSceneName();
        for (GameObject* g : engine.world().AllObjects()) {
            if (!g->activeInHierarchy()) continue;
            const Text* t = g->GetComponent<Text>();
            if (!t || t->text().empty() || t->animTint().a <= 0) continue;
            const RectF drawn = t->DrawnBounds();
            const RectF own = t->rect();
            const RectF canvas{0, 0, float(kCanvasWidth), float(kCanvasHeight)};
            std::string problem;
            if (!Inside(drawn, own)) problem = "outside its rectangle " + Describe(own);
            else if (const auto c = ContainerOf(*g, *t); c && !Inside(drawn, c->room))
                problem = "outside " + c->name + " " + Describe(c->room);
            else if (!Inside(drawn, canvas)) problem = "off the canvas";
            if (problem.empty()) continue;
            const std::string line =
                scene + ": " + g->name + " \"" + t->text() + "\" " + Describe(drawn) + " " + problem;
            if (seen.insert(line).second) failures.push_back(line + " (" + when + ")");
        }
    }

    KeyValueStore store;
    std::vector<std::string> failures;
    std::set<std::string> seen;
};

TEST_F(TextFitTest, TheTourHasEveryScreenToSee) { ASSERT_GE(test::SceneCount(), 9u); }

// One case per scene, so the tours run side by side.
class TextFitOfScene : public TextFitTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TextFitOfScene, EveryTextOfEveryScreenFitsItsContainer) {
    test::TourScreensOf(GetParam(), [this](Engine& engine, const std::string& when) { Check(engine, when); });
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " texts do not fit:" << all;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextFitOfScene, ::testing::ValuesIn(test::TouredScenes()), test::SceneCaseName);

}  // namespace
}  // namespace pi
