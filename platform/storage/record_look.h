#pragma once
// What stands at the record's path, found without writing it or anything beside it: the
// store decides from this look whether a file is its record, damaged, or someone else's,
// before any read-write open could checkpoint a log into it or delete that log.
#include <string>

namespace pi::store_recovery {

struct RecordLook {
    enum class Kind {
        Missing,  // nothing there: a fresh record is made
        Empty,    // an empty file without a log
        Record,   // a record of ours (or an empty database)
        Foreign,  // no SQLite database, or another program's
        Damaged,  // a database that cannot be read whole
    };
    Kind kind = Kind::Missing;
    std::string reason;      // why Foreign or Damaged
    std::string logProblem;  // why the write-ahead log beside it is not its own ("" when it is, or there is none)
    bool verified = false;   // the integrity check passed, read as the record will open
};

/// Looks at the regular file (or its absence) at `path`. A write-ahead log or rollback journal beside
/// it is read on a copy in a scratch folder: that is the only way to read a log without SQLite's
/// right to change it.
RecordLook LookAt(const std::string& path);

}  // namespace pi::store_recovery
