#include "platform/web/browser_record.h"

#include <emscripten.h>

#include <fstream>
#include <initializer_list>
#include <vector>

#include "platform/engine/app_identity.h"
#include "platform/engine/log.h"

namespace pi::web {
namespace {

KeyValueStore*& KeptStore() {
    static KeyValueStore* store = nullptr;
    return store;
}

// The bytes of one file the page read, by the suffix of its name ("" or "-wal"); false when none.
bool StoredFile(const char* suffix, std::vector<char>& bytes) {
    const int size = EM_ASM_INT({
        var files = Module.record && Module.record.files;
        var bytes = files && files[UTF8ToString($0)];
        return bytes ? bytes.length : -1;
    }, suffix);
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    EM_ASM({ HEAPU8.set(Module.record.files[UTF8ToString($0)], $1); }, suffix, bytes.data());
    return true;
}

void SendRecord(const KeyValueStore& store) {
    const std::vector<unsigned char> image = store.Image();
    if (image.empty()) return;  // Image() said why; the page keeps the last copy it has
    EM_ASM({
        if (Module.record) Module.record.save(HEAPU8.slice($0, $0 + $1));
    }, image.data(), image.size());
}

}  // namespace

bool PlaceStoredRecord(const std::string& path) {
    std::vector<char> bytes;
    if (!StoredFile("", bytes)) return false;
    for (const char* suffix : {"", "-wal"}) {
        if (*suffix && !StoredFile(suffix, bytes)) continue;
        std::ofstream out(path + suffix, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) Log::Write(CurrentAppIdentity().folder + ": cannot place the stored record at " + path + suffix);
    }
    return true;
}

void KeepRecordInBrowser(KeyValueStore& store) {
    KeptStore() = &store;
    store.SetDurableCopyFailing(EM_ASM_INT({ return Module.record && !Module.record.failing ? 0 : 1; }) != 0);
    store.SetCommitListener([&store] { SendRecord(store); });
    // A record taken over from an older build's storage, or rebuilt from a damaged copy, is
    // stored in its new form at once.
    const bool rewrite = EM_ASM_INT({ return Module.record && Module.record.rewrite ? 1 : 0; }) != 0;
    if (rewrite || !store.SetAsidePath().empty()) SendRecord(store);
}

void KeepFolder(const std::string& folder) {
    EM_ASM({
        if (Module.record && Module.record.keepFolder) Module.record.keepFolder(UTF8ToString($0));
    }, folder.c_str());
}

}  // namespace pi::web

extern "C" {

/// Called by the page when the browser's storage starts or stops failing.
EMSCRIPTEN_KEEPALIVE void pi_web_record_storage_failing(int failing) {
    if (pi::web::KeptStore()) pi::web::KeptStore()->SetDurableCopyFailing(failing != 0);
}

}  // extern "C"
