#include "scenes/scene_registry.h"

#include "content/content.h"
#include "game/game_bot.h"
#include "platform/audio/audio_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/widgets.h"
#include "presentation/player_settings.h"
#include "scenes/game_finish_scene.h"
#include "scenes/game_guide_scene.h"
#include "scenes/game_rank_scene.h"
#include "scenes/game_scene.h"
#include "scenes/scene_preparation.h"
#include "scenes/select_scene.h"
#include "scenes/showcase_scene.h"
#include "scenes/start_game_scene.h"
#include "scenes/store_scene.h"
#include "scenes/story_scene.h"

namespace pi {
namespace {
bool prepareScenes = false;  // ConfigureRuntime's hooks.prepareScenes
}  // namespace

void ConfigureRuntime(Engine& engine, const SceneHooks& hooks) {
    content::RegisterContent();
    AudioSystem& audio = engine.System<AudioSystem>();
    // Clips are built for the device in use, so the device comes first. Each clip is made
    // when a scene asks for it, and an effect's sound when it first plays.
    if (!hooks.headless && !hooks.mute) audio.UseMixer();
    audio.SetMuted(hooks.mute);
    Button::onAnyClick = [] {
        if (!Engine::HasCurrent()) return;
        if (ClipPtr click = Clip("sfx_click"))
            Engine::Current().System<AudioSystem>().device().Play(click, false, 0.6f);
    };
    GameBot::enabled = hooks.bot;
    ApplyStoredPlayerSettings(engine);
    prepareScenes = hooks.prepareScenes;
}

void SetBot(Engine& engine, bool on) {
    (void)engine;  // the bot lives in the current engine's game scene
    GameBot::SetEnabled(on);
}

void RegisterScenes(SceneManager& scenes) {
    content::RegisterContent();
    // The player's sound settings hold on every screen, read afresh as each one opens.
    scenes.beforeBuild = [](const std::string& name) {
        ApplyStoredPlayerSettings(Engine::Current());
        if (prepareScenes) PrepareScene(Engine::Current(), name);
    };
    scenes.afterBuild = [](const std::string&) {
        if (!prepareScenes) return;
        const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
        PrepareTexts(Engine::Current().world(), render ? render->renderer() : nullptr);
    };
    RegisterStartGameScene(scenes);
    RegisterSelectScene(scenes);
    RegisterGameScene(scenes);
    RegisterStoreScene(scenes);
    RegisterStoryScene(scenes);
    RegisterGameGuideScene(scenes);
    RegisterGameRankScene(scenes);
    RegisterGameFinishScene(scenes);
    RegisterShowcaseScene(scenes);
}

std::string FirstScene(const SceneManager& scenes) {
    for (const char* name : {"StartGame", "GameScene", "Showcase"})
        if (scenes.Has(name)) return name;
    return "Showcase";
}

}  // namespace pi
