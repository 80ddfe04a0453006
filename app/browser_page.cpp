#include "app/browser_page.h"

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

void ConnectBrowserPage(Engine& engine) {
    // The data file holds faces cut down to the game's own texts; the faces with every
    // Hangul syllable (a typed nickname) come later into this folder, which is searched first.
    const std::string more = web::kMoreDataFolder;
    AddDataSearchDir(more);
    web::OnFileArrived([&engine, more](const std::string& path) {
        if (path.rfind(more + "/fonts/", 0) != 0) return;  // tunes are picked up by the audio device
        Log::Write("poopisland: " + path + " came; texts are drawn with it from now on");
        Fonts::CloseAll();  // every face opens again, from its fullest file
        if (Renderer* renderer = engine.System<RenderSystem>().renderer()) renderer->textCache().Clear();
    });
    web::OnPageTurned([&engine](bool sideways) { engine.System<Input>().SetAppFocused(!sideways); });
}

}  // namespace pi
