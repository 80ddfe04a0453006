#pragma once
// Where the run meets the page around the browser build. In the browser the record's file
// lives in memory and its durable copy is the page's (IndexedDB), the page's frame callback
// drives the frames, and the page is told what shows. Natively (and under Node) there is no
// page: every call here does nothing and InPage() is false.
#include <functional>
#include <string>

namespace pi {

class Engine;
class KeyValueStore;

namespace page {

/// True in a browser page.
bool InPage();
/// Writes the record the page read from the browser's storage to `storePath`, before the
/// store opens it.
void PlaceRecord(const std::string& storePath);
/// Every commit of `store` goes to the page's copy from now on; `store` lives for the page's life.
void KeepRecord(KeyValueStore& store);
/// The files of `folder` (the kept replays) go to the browser's storage beside the record.
void KeepFolder(const std::string& folder);
/// The window is open: the page's later files, its sideways phone and its full screen.
void ConnectWindow(Engine& engine);
/// After each frame: tells the page which scene shows and whether the game is paused.
void ReportFrame(Engine& engine);
/// Runs `frame` from the page's frame callback until it returns false, then `finish`. Never
/// returns in a page (what the two reach must outlive the page); at once elsewhere.
void DriveFrames(const std::function<bool()>& frame, const std::function<void()>& finish);

}  // namespace page
}  // namespace pi
