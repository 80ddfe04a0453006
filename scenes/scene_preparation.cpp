#include "scenes/scene_preparation.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/ui/widgets.h"
#include "scenes/start_game_scene.h"

namespace pi {

bool IsBackdropPicture(const std::string& name) { return name.starts_with("bg:") || name.starts_with("map:"); }

void PrepareScene(Engine& engine, const std::string& name) {
    if (name != "GameScene") return;
    // The chief's moods, the poops, the items and bonuses, the pause and result panels:
    // about a hundred small pictures, baked once (a few hundred milliseconds on a phone,
    // spent while the game is built instead of in the middle of play).
    const Uint64 start = SDL_GetPerformanceCounter();
    SpriteCatalogue& pictures = SpriteCatalogue::Instance();
    const std::size_t before = pictures.bakedCount();
    // The ship is shown by the map and the game's finish, never in a game: its pieces
    // (7 MB) go to disk like the menu's backdrop below.
    std::vector<std::string> ship;
    for (const std::string& picture : pictures.Names()) {
        if (IsBackdropPicture(picture)) continue;
        if (picture.starts_with("ship:")) ship.push_back(picture);
        else pictures.Get(picture);
    }
    pictures.BakeToDisk(ship);
    // A game ends on the menu: its backdrop is baked now rather than on the frame that
    // leaves the game, a second on a phone. Kept on disk, not in memory: a full-canvas
    // picture (8 MB) the game never draws, read back in milliseconds when the menu
    // comes.
    pictures.BakeToDisk(kStartGameBackdrop);
    // Effects are synthesised and converted for the device now, not on their first play.
    AudioSystem& audio = engine.System<AudioSystem>();
    audio.library().Preload();
    for (std::string_view clip : AudioLibrary::Names()) audio.device().Prepare(audio.library().Get(clip));
    if (const std::size_t baked = pictures.bakedCount() - before)
        Log::Write("Prepared the game: " + std::to_string(baked) + " pictures and the sound effects in " +
                   std::to_string((SDL_GetPerformanceCounter() - start) * 1000 / SDL_GetPerformanceFrequency()) +
                   " ms");
}

void PrepareTexts(const World& world, Renderer* renderer) {
    // A text's first layout loads its glyphs at each size tried while shrinking it to fit:
    // on a phone tens of milliseconds for a screenful of new texts. The texts the previous
    // scene kept baked go the way of any unused text.
    if (renderer) renderer->textCache().ReleaseKept();
    for (const GameObject* object : world.AllObjects())
        if (const Text* text = object->GetComponent<Text>()) text->Prepare(renderer);
}

}  // namespace pi
