// The page driver where there is no page: the desktop, and the browser build under Node.
#include "app/page_driver.h"

namespace pi::page {

bool InPage() { return false; }
void PlaceRecord(const std::string&) {}
void KeepRecord(KeyValueStore&) {}
void KeepFolder(const std::string&) {}
void ConnectWindow(Engine&) {}
void ReportFrame(Engine&) {}
void DriveFrames(const std::function<bool()>&, const std::function<void()>&) {}

}  // namespace pi::page
