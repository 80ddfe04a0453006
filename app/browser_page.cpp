#include "app/browser_page.h"

#include <SDL.h>

#include <string>

#include "platform/engine/data_files.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/render/font.h"
#include "platform/render/render_system.h"
#include "platform/web/more_files.h"
#include "platform/web/page_turn.h"

namespace pi {
namespace {

// Full faces that came and are not drawn with yet. The cut-down faces draw every text the
// game ships; swapping faces bakes every text again, a long frame on a phone mid-game.
// So they are swapped in at once only where they are needed (the player types, or a text
// shown lacks a character), else as the next screen is built.
bool facesWaiting = false;

TextCache* TextsOf(Engine& engine) {
    Renderer* renderer = engine.System<RenderSystem>().renderer();
    return renderer ? &renderer->textCache() : nullptr;
}

void SwapInFaces(Engine& engine) {
    if (!facesWaiting) return;
    facesWaiting = false;
    Fonts::CloseAll();  // every face opens again, from its fullest file
    if (TextCache* texts = TextsOf(engine)) texts->Clear();
    Log::Write("poopisland: texts are drawn with the full faces from now on");
}

bool FacesNeeded(Engine& engine) {
    const TextCache* texts = TextsOf(engine);
    return SDL_IsTextInputActive() || (texts && texts->lackingGlyphsCount() > 0);
}

}  // namespace

void BrowserPageFrame(Engine& engine) {
    if (facesWaiting && FacesNeeded(engine)) SwapInFaces(engine);
}

void ConnectBrowserPage(Engine& engine) {
    // The data file holds faces cut down to the game's own texts; the faces with every
    // Hangul syllable (a typed nickname) come later into this folder, which is searched first.
    const std::string more = web::kMoreDataFolder;
    AddDataSearchDir(more);
    web::OnFileArrived([&engine, more](const std::string& path) {
        if (path.rfind(more + "/fonts/", 0) != 0) return;  // tunes are picked up by the audio device
        Log::Write("poopisland: " + path + " came");
        facesWaiting = true;
        BrowserPageFrame(engine);
    });
    // A new screen is built with the full faces, before its texts are baked.
    engine.scenes().beforeBuild = [&engine, before = engine.scenes().beforeBuild](const std::string& name) {
        SwapInFaces(engine);
        if (before) before(name);
    };
    web::OnPageTurned([&engine](bool sideways) { engine.System<Input>().SetAppFocused(!sideways); });
}

}  // namespace pi
