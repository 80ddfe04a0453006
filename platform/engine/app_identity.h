#pragma once
// Who the running program is, wherever the platform shows or files it: the name in the
// window's title, the per-user data folder's names, the variable naming a data folder,
// and the name the browser page knows it by. The game gives its own at start, before
// anything reads it; the defaults name no game.
#include <string>

namespace pi {

struct AppIdentity {
    /// Shown to the player: the window's title.
    std::string name = "Game";
    /// SDL_GetPrefPath's two parts: the browser's folder is <organisation>/<folder>; the
    /// desktop's record folder is <folder> alone (on Linux ~/.local/share/<folder>).
    std::string organisation = "Engine";
    std::string folder = "game";
    /// The environment variable whose folder is searched first for data files; "" reads none.
    std::string dataDirVariable = "GAME_DATA_DIR";
    /// The page's object the browser build reports to: window.<pageObject>.
    std::string pageObject = "game";
};

/// Makes `identity` the program's. Call at start, on the main thread, before a window,
/// a record or a data file is opened.
void SetAppIdentity(AppIdentity identity);
/// The program's identity: the one last set, else the defaults.
const AppIdentity& CurrentAppIdentity();

}  // namespace pi
