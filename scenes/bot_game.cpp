/*
 * Plays one headless, muted game by stepping the engine at a fixed rate until the game ends or the
 * time limit passes. The progress record and the bot's switches live outside the engine, so they
 * are set before it is built and reset afterwards. A result with `played` false carries the reason
 * in `problem`.
 */
#include "scenes/bot_game.h"

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_bot.h"
#include "game/game_manager_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/storage/key_value_store.h"
#include "scenes/scene_registry.h"

namespace pi {

BotGameResult PlayBotGame(int stage, std::uint64_t seed, const BotGameSettings& settings) {
    BotGameResult result;
    KeyValueStore store;  // a fresh record in memory, nothing touches the player's own
    store.SetInt(keys::POOPOO_GAMELEVEL, stage);
    store.SetInt(keys::VACCINE_COUNT, 5);
    for (const char* key : keys::ITEM_COUNT_KEYS) store.SetInt(key, settings.itemStock);
    GameBot::useItems = settings.itemStock > 0;
    // The store is a local variable, so the engine has to be gone before the store is. The inner
    // block destroys the engine while the record is still in place.
    SetPrefs(&store);
    {
        Engine engine(EngineConfig{.seed = seed});
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true, .bot = true});
        RegisterScenes(engine.scenes());
        if (!engine.scenes().Has("GameScene")) {
            result.problem = "no GameScene";
        } else {
            engine.LoadSceneNow("GameScene");
            FieldRecorderCtrl* recorder = nullptr;
            if (settings.checkHits)
                recorder = &engine.world().CreateObject("FieldRecorder").AddComponent<FieldRecorderCtrl>();
            // -1 means the game has not left READY yet. The start is noted before the END test
            // below, so gameSeconds can't be computed from -1: leaving READY at 3 and ending at 63
            // gives 60.
            double startedAt = -1;
            const double dt = 1.0 / 60.0;
            while (engine.time().time < settings.maxSeconds) {
                engine.Frame(dt);
                if (!GameManagerCtrl::HasInstance()) continue;
                const GameManagerCtrl& gm = GameManagerCtrl::Instance();
                if (startedAt < 0 && gm.m_GameState != GAMESTATE::READY) startedAt = engine.time().time;
                if (gm.m_GameState == GAMESTATE::END) {
                    result.played = true;
                    result.playerWon = gm.m_GameResult == GAMERESULT::PLAYERWIN;
                    result.livesLeft = gm.f_PlayerLifeCount;
                    result.gameSeconds = engine.time().time - startedAt;
                    if (const GameBot* bot = engine.world().FindObjectOfType<GameBot>())
                        for (int slot = 0; slot < 5; ++slot)
                            result.itemsUsed[static_cast<std::size_t>(slot)] = bot->ItemsUsed(slot);
                    if (recorder) {
                        engine.RunFrames(3, dt);  // the recorder notes the last life lost on its next step
                        result.hits = CheckHits(recorder->recording);
                    }
                    break;
                }
            }
            if (!result.played) result.problem = "the game did not end within the time limit";
        }
        // These are statics and outlive the engine; left on, they would carry over into a later
        // game in the same process.
        GameBot::enabled = false;
        GameBot::useItems = false;
    }
    SetPrefs(nullptr);
    return result;
}

}  // namespace pi
