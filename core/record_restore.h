#pragma once
// Putting a cloud copy in place of the record, so that nothing is lost or mixed:
// 1. the record as it is is written whole to a file of its own in "replaced-records/" beside the
//    record (to a temporary name, synced, then renamed), so the player can go back to it;
// 2. the copy's entries replace the record's in one transaction of the record itself: SQLite
//    writes the new pages aside in its log and one commit makes them the record. A kill before
//    that commit leaves the old record, after it the new one; never some keys of each.
// The device's own keys (ONLINE_*) stay the device's: only the recovery code and the backup
// counter are set to the copy's, so the next backup updates the copy just restored.
#include <string>
#include <string_view>

#include "core/record_copy.h"
#include "platform/storage/key_value_store.h"

namespace pi::cloud {

/// The folder where replaced records are kept: "replaced-records" beside the record's file.
std::string ReplacedRecordsFolder(const std::string& recordPath);

struct RestoreOutcome {
    bool ok = false;
    std::string keptAt;  // the replaced record's file ("" for a record in memory, or on failure)
    std::string why;     // why nothing changed, when !ok
};

/// Replaces the entries of `store` by those of `copy` (see above); `code` (the copy's recovery code,
/// "" for none) becomes the device's. On failure nothing in the record has changed.
RestoreOutcome RestoreCopy(KeyValueStore& store, const RecordCopy& copy, std::string_view code);

}  // namespace pi::cloud
