#pragma once
// The saved record in the browser. Its SQLite file lives in the page's memory; what makes it
// durable is the page's copy in the browser's storage (IndexedDB, web/storage.js). The page
// reads that copy before the game starts, and every commit sends the whole record to it in one
// IndexedDB transaction: the page shows "saving" until the storage has committed it. When the
// storage is missing or fails, the store reports failing writes, so the screens show their
// warning strip, and the page writes the record again once the storage works.
#include <string>

#include "platform/storage/key_value_store.h"

namespace pi::web {

/// Writes the record the page read from the browser's storage to `path` (and its write-ahead
/// log, when the page found one); false when the page has none, and nothing is written.
bool PlaceStoredRecord(const std::string& path);

/// From now on every commit of `store` goes to the browser's storage, and the storage's state
/// shows in store.WritesFailing(). `store` must live for the page's life.
void KeepRecordInBrowser(KeyValueStore& store);

/// Keeps the files of `folder` in the browser's storage beside the record (those it no longer
/// holds are dropped there too); the page puts them back before the next start. For files the
/// program writes now and then, such as its replays.
void KeepFolder(const std::string& folder);

}  // namespace pi::web
