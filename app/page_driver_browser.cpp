// The page driver of the browser build.
#include <string>

#include "app/browser_page.h"
#include "app/page_driver.h"
#include "platform/audio/mixer_audio_device.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/web/browser.h"
#include "platform/web/browser_record.h"

namespace pi::page {

bool InPage() { return web::InBrowser(); }

void PlaceRecord(const std::string& storePath) {
    if (InPage()) web::PlaceStoredRecord(storePath);
}

void KeepRecord(KeyValueStore& store) {
    if (!InPage()) return;
    web::KeepRecordInBrowser(store);
    MixerAudioDevice::SetRenderedMusicFolder("/music");
}

void KeepFolder(const std::string& folder) {
    if (InPage()) web::KeepFolder(folder);
}

void ConnectWindow(Engine& engine) {
    if (!InPage()) return;
    Screen::SetDeviceFullscreen(false);  // the page itself letterboxes the canvas and asks for full screen
    ConnectBrowserPage(engine);
}

void ReportFrame(Engine& engine) {
    static std::string shownScene;  // what the page was last told of
    static bool shownPaused = false;
    if (!InPage()) return;
    BrowserPageFrame(engine);
    if (engine.scenes().ActiveSceneName() == shownScene && engine.paused() == shownPaused) return;
    shownScene = engine.scenes().ActiveSceneName();
    shownPaused = engine.paused();
    web::ReportShown(shownScene, shownPaused);
}

void DriveFrames(const std::function<bool()>& frame, const std::function<void()>& finish) {
    if (!InPage()) return;
    static bool running = true;
    static std::function<bool()> theFrame;
    static std::function<void()> theFinish;
    theFrame = frame;
    theFinish = finish;
    web::OnPageVisibility([](bool hidden) {
        if (!hidden || !running) return;
        running = theFrame();  // no frame callback runs on a hidden page: one frame takes the news in now
    });
    web::RunFrames([] { return running && (running = theFrame()); },
                   [] {
                       running = false;
                       theFinish();
                   });
}

}  // namespace pi::page
