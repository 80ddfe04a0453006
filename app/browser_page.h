#pragma once
// What the page around the browser build tells the game, wired to the game's systems:
// the files that come after the start and the phone turned sideways. Browser build only.
namespace pi {

class Engine;

/// Searches the folder of the data files that come later first, swaps in the full faces
/// when they come, and pauses the game while the phone is held sideways. Call once the
/// window is open, before the first scene.
void ConnectBrowserPage(Engine& engine);

}  // namespace pi
