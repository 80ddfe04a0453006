#pragma once
// What the page around the browser build tells the game, wired to the game's systems:
// the files that come after the start and the phone turned sideways. Browser build only.
namespace pi {

class Engine;

/// Searches the folder of the data files that come later first, swaps in the full faces
/// when they come (at once while the player types or a text lacks a character, else as the
/// next screen is built), and pauses the game while the phone is held sideways. Call once
/// the window is open and the scenes are registered, before the first scene.
void ConnectBrowserPage(Engine& engine);
/// Once a frame: swaps in full faces that came once they are needed.
void BrowserPageFrame(Engine& engine);

}  // namespace pi
