#pragma once
// The browser's side of the game, in the build for the web only: the page's frame
// callback drives the frames, and the page tells when it is hidden even while no frame
// runs. (The record's place in the browser's storage: browser_record.h.)
#include <functional>
#include <string>

namespace pi::web {

/// True in a page; false under Node (the end-to-end runs of the same build).
bool InBrowser();

/// Runs `frame` from the page's frame callback until it returns false, then `ended` once.
/// Never returns: what the caller owns must outlive the page (keep it on the heap).
[[noreturn]] void RunFrames(std::function<bool()> frame, std::function<void()> ended);

/// Calls `listener(true)` when the page is hidden and `listener(false)` when it shows again,
/// at once, from the browser's event (also while the frame callback is stopped).
void OnPageVisibility(std::function<void(bool hidden)> listener);

/// Tells the page which scene shows and whether the game is paused, for the page's tests:
/// .scene and .paused of the page object the app identity names (window.<pageObject>).
void ReportShown(const std::string& scene, bool paused);

}  // namespace pi::web
