#pragma once
// Keeping the record recoverable, for the store's opening code: what stands at
// the record's path, the last-good copy beside it, the rows a damaged file still
// gives, and a look at a write-ahead log before SQLite trusts it.
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace pi::store_recovery {

/// Why the thing at `path` must be left alone ("" when the store may use or create a regular file there).
std::string RefusalFor(const std::string& path);
/// True when the first bytes of the regular file at `path` are an SQLite database header.
bool LooksLikeDatabase(const std::string& path);
/// True when a last-good copy beside the file at `path` marks it as where this game's record was.
bool HasOurTraces(const std::string& path);

/// "<record>.last-good".
std::string LastGoodPath(const std::string& record);
/// Copies the open database `db` to LastGoodPath(record) with SQLite's online backup, through a
/// temporary file renamed into place so a kill never leaves half a copy; "" or why it could not.
std::string SaveLastGood(sqlite3* db, const std::string& record);

/// One row of the entries table as it lies on disk.
struct Row {
    std::string key;
    int type = 0;
    std::int64_t number = 0;
    std::string text;
};
/// The well-formed rows of the entries table in `file`, read without writing it: the rows before an
/// unreadable part and, read backwards, those after it. `complete` says whether every row was read.
std::vector<Row> ReadRows(const std::string& file, bool& complete);
/// Why `file` is not an intact record of ours, read without writing it ("" when it is one).
std::string CheckRecord(const std::string& file);

/// Why the write-ahead log beside `record` cannot be this record's log (garbled, or made for another
/// page size); "" when there is none, it is empty, or it looks like ours.
std::string WalProblem(const std::string& record);

/// Makes what a record holds, where missing: the entries table, and the record's identity (a random
/// id, and a count every commit raises so that each commit in a write-ahead log carries the id).
/// False on error, with SQLite's message in `why`.
/// `withIdentity` false makes the entries table alone (for a file whose identity must wait: see TryOpenFile).
bool CreateTables(sqlite3* db, bool withIdentity, std::string& why);
/// The record's identity as hex ("" when it has none: made by an older game, or not a record).
std::string ReadIdentity(sqlite3* db);
/// The statement every commit runs, so that the commit's pages in the log include the identity.
inline constexpr const char* kTouchIdentity = "UPDATE record_identity SET commits = commits + 1";

/// True for result codes that say the bytes on disk are not a usable database; any other failure
/// (permissions, a full disk, locks, missing shared memory) says the place cannot be used or written.
bool IsDamageCode(int code);

/// First column of the first row of `sql` as text ("" for no row); false on error, with `code` set.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& code);
/// Why the tables of an intact database are not a record of ours ("" when they are, or there are none yet).
std::string LayoutProblem(sqlite3* db);

/// The page size the write-ahead log beside `record` names in its header (0 when there is no usable log).
std::uint32_t LogPageSize(const std::string& record);

/// An SQLite URI for `path` with `query` ("mode=ro", "immutable=1"), any path characters escaped.
std::string FileUri(const std::string& path, const std::string& query);

}  // namespace pi::store_recovery
