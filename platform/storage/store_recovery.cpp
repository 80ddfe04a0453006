#include "platform/storage/store_recovery.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/storage/key_value_store.h"

namespace pi::store_recovery {
namespace fs = std::filesystem;
namespace {

// The columns the store's statements rely on, in order.
constexpr const char* kColumns[] = {"key", "type", "num", "text"};
constexpr char kDatabaseMagic[] = "SQLite format 3";  // 16 bytes with its NUL

// Compares column names and their order, not their declared types. Counting goes on past the
// expected four, so a fifth column makes n 5 and a missing one leaves it at 3; both fail the final
// test.
bool ColumnsMatch(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(entries)", -1, &st, nullptr) != SQLITE_OK) return false;
    std::size_t n = 0;
    bool same = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st, 1);
        if (n >= std::size(kColumns) || !name || std::string_view(reinterpret_cast<const char*>(name)) != kColumns[n])
            same = false;
        ++n;
    }
    sqlite3_finalize(st);
    return same && n == std::size(kColumns);
}

// Returns fewer than `count` bytes when the file is shorter, and none when it cannot be opened, so
// callers must check the size before indexing.
std::string ReadHead(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The caller must make sure that at + width lies within `bytes`, and width may be at most 4. The
// bytes 0x10 0x00 give 0x10 << 8 | 0 = 4096. The unsigned cast keeps a byte of 0x80 or more from
// being sign-extended over the higher bits.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is 992
// and is turned down.
bool IsPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Opens `file` for reading only: through its write-ahead log when that can be read, else the main file alone.
sqlite3* OpenForReading(const std::string& file, const char* probe) {
    // SQLite deletes the log of a main file shorter than one page: read such a file without its log.
    const bool logUnsafe = SizeOf(file) < LogPageSize(file);
    // Tries the log-aware way first. The caller owns the returned connection and must close it.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        if (logUnsafe && query[0] == 'm') continue;
        sqlite3* db = nullptr;
        // Opening alone does not read the file; the probe makes SQLite load the header and schema,
        // so an unusable file or log fails here and the next way is tried.
        if (sqlite3_open_v2(FileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(db, probe, nullptr, nullptr, nullptr) == SQLITE_OK)
            return db;
        // A failed open can still leave a handle that must be closed; closing a null one does
        // nothing.
        sqlite3_close(db);
    }
    return nullptr;
}

// Adds the rows of `db` in the order of `sql` until one cannot be read; true when all were read and well formed.
bool Scan(sqlite3* db, const char* sql, std::map<std::string, Row>& rows) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    bool wellFormed = true;
    int code = 0;
    while ((code = sqlite3_step(st)) == SQLITE_ROW) {
        const int type = sqlite3_column_int(st, 1);
        const bool keyOk = sqlite3_column_type(st, 0) == SQLITE_TEXT;
        const bool valueOk = type == 2 ? sqlite3_column_type(st, 3) == SQLITE_TEXT
                                       : (type == 0 || type == 1) && sqlite3_column_type(st, 2) == SQLITE_INTEGER;
        if (!keyOk || !valueOk || sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
            wellFormed = false;
            continue;
        }
        Row row;
        row.key.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                       static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        row.type = type;
        row.number = sqlite3_column_int64(st, 2);
        if (type == 2) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 3));
            row.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 3)));
        }
        rows.emplace(row.key, std::move(row));
    }
    sqlite3_finalize(st);
    return code == SQLITE_DONE && wellFormed;
}

}  // namespace

bool CreateTables(sqlite3* db, bool withIdentity, std::string& why) {
    // type: 0 int and 1 float in `num` (a float as its 32-bit pattern: a REAL column would
    // turn NaN into NULL and -0 into 0), 2 string in `text`.
    constexpr const char* kEntries =
        "CREATE TABLE IF NOT EXISTS entries("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, num INTEGER, text TEXT"
        ") STRICT, WITHOUT ROWID";
    constexpr const char* kWithIdentity =
        "BEGIN;"
        "CREATE TABLE IF NOT EXISTS entries("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, num INTEGER, text TEXT"
        ") STRICT, WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS record_identity(id BLOB NOT NULL, commits INTEGER NOT NULL) STRICT;"
        "INSERT INTO record_identity SELECT randomblob(16), 0 WHERE NOT EXISTS (SELECT 1 FROM record_identity);"
        "COMMIT";
    if (sqlite3_exec(db, withIdentity ? kWithIdentity : kEntries, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    why = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::string ReadIdentity(sqlite3* db) {
    std::string id;
    int code = 0;
    return QueryText(db, "SELECT hex(id) FROM record_identity LIMIT 1", id, code) ? id : "";
}

bool IsDamageCode(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return true;
        case SQLITE_IOERR: return code == SQLITE_IOERR_SHORT_READ;
        default: return false;
    }
}

// Gives the first column of the first row only. A statement that yields no row succeeds with `out`
// empty. On failure `code` holds the SQLite result, which the store uses to tell damage from an
// unwritable place.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& code) {
    sqlite3_stmt* st = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (code != SQLITE_OK) return false;
    code = sqlite3_step(st);
    out.clear();
    if (code == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied before the statement is finalized.
        const unsigned char* text = sqlite3_column_text(st, 0);
        if (text) out = reinterpret_cast<const char*>(text);
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    // Finalizing can itself report an error, which then becomes the result; after an earlier
    // failure the first code is kept.
    if (code == SQLITE_OK) code = sqlite3_finalize(st);
    else sqlite3_finalize(st);
    return code == SQLITE_OK;
}

std::string LayoutProblem(sqlite3* db) {
    std::string entries, tables;
    int code = 0;
    if (!QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", entries, code) ||
        !QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables, code))
        return sqlite3_errmsg(db);
    // Other tables beside a matching `entries` are accepted. Without `entries`, only a database
    // with no tables passes, so that a new or still empty file can become a record.
    if (entries == "1") return ColumnsMatch(db) ? "" : "its entries table has other columns than a progress record";
    return tables == "0" ? "" : "it holds another program's tables";
}

std::string RefusalFor(const std::string& path) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) return "";
    if (ec) return path + " cannot be examined (" + ec.message() + ")";
    const fs::file_status target = fs::status(path, ec);
    if (target.type() == fs::file_type::not_found) return path + " is a symbolic link that leads nowhere";
    if (ec) return path + " cannot be examined (" + ec.message() + ")";
    switch (target.type()) {
        case fs::file_type::regular: break;
        case fs::file_type::directory: return path + " is a folder, not a progress record";
        case fs::file_type::fifo: return path + " is a named pipe, not a progress record";
        case fs::file_type::socket: return path + " is a socket, not a progress record";
        case fs::file_type::block:
        case fs::file_type::character: return path + " is a device, not a progress record";
        default: return path + " is not a regular file";
    }
    // A link may lead anywhere: an empty file it leads to could be anyone's, never a record to start
    // (unless a last-good copy beside it shows that it is this game's record, emptied).
    if (link.type() == fs::file_type::symlink && fs::file_size(path, ec) == 0 && !ec &&
        !HasOurTraces(fs::canonical(path, ec).string()))
        return path + " is a link to an empty file, not a progress record";
    // O_NONBLOCK: should the file turn into a pipe meanwhile, the open still returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? "" : path + " cannot be read (" + std::strerror(errno) + ")";
    ::close(fd);
    return "";
}

bool LooksLikeDatabase(const std::string& path) {
    // The length is passed so that the closing NUL is compared too. A file shorter than 16 bytes,
    // or one that cannot be read, yields a shorter string and so does not match.
    return ReadHead(path, sizeof kDatabaseMagic) == std::string(kDatabaseMagic, sizeof kDatabaseMagic);
}

// A last-good copy shows that a record once stood at this path. The opening code then treats an
// unfitting file there as damage to move aside and recover from, rather than refusing it.
bool HasOurTraces(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(LastGoodPath(path), ec);
}

std::string LastGoodPath(const std::string& record) { return record + ".last-good"; }

std::string SaveLastGood(sqlite3* db, const std::string& record) {
    const std::string target = LastGoodPath(record);
    const std::string temp = target + ".tmp";
    std::error_code ec;
    for (const std::string& name : {target, temp}) {
        const fs::file_status status = fs::symlink_status(name, ec);
        if (status.type() != fs::file_type::not_found && !fs::is_regular_file(status))
            return name + " is not a regular file";
    }
    fs::remove(temp, ec);  // a copy a killed run left half made
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string why = copy ? sqlite3_errmsg(copy) : "out of memory";
        sqlite3_close(copy);
        return why;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
    if (backup) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    std::string why;
    // A rollback-journal copy is one self-contained file: reading it later needs no -wal or -shm.
    if (sqlite3_errcode(copy) != SQLITE_OK ||
        sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        why = sqlite3_errmsg(copy);
    sqlite3_close(copy);
    if (why.empty()) fs::rename(temp, target, ec);
    if (why.empty() && ec) why = ec.message();
    if (!why.empty()) fs::remove(temp, ec);
    return why;
}

// `complete` becomes true only when one forward scan of the file itself read every row in good
// form; rows won from the memory image never set it. The result has one row per key, in the map's
// key order.
std::vector<Row> ReadRows(const std::string& file, bool& complete) {
    complete = false;
    std::map<std::string, Row> rows;
    auto scanBothWays = [&](sqlite3* db) {
        // Backwards as well: a broken page in the middle hides only its own rows.
        if (Scan(db, "SELECT key, type, num, text FROM entries ORDER BY key", rows)) return true;
        Scan(db, "SELECT key, type, num, text FROM entries ORDER BY key DESC", rows);
        return false;
    };
    if (sqlite3* db = OpenForReading(file, "SELECT 1 FROM entries LIMIT 0")) {
        complete = scanBothWays(db);
        sqlite3_close(db);
    }
    if (!complete) {
        // A file cut short still names its old length in its header (4 bytes at offset 28), and
        // SQLite then refuses to read any of it. A copy in memory with that field cleared is
        // measured by its bytes instead, so the pages that remain can be read; its write-ahead
        // flags (offsets 18 and 19) say rollback journal, which a database in memory needs.
        std::string image = ReadHead(file, static_cast<std::size_t>(64) << 20);
        // The database header is 100 bytes long, so this also keeps the patched offsets within the
        // image.
        if (image.size() >= 100 && LooksLikeDatabase(file)) {
            for (std::size_t i = 28; i < 32; ++i) image[i] = 0;
            image[18] = image[19] = 1;
            sqlite3* db = nullptr;
            sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
            // SQLite will free this buffer itself, so it must come from SQLite's own allocator.
            auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
            if (db && bytes) {
                std::memcpy(bytes, image.data(), image.size());
                const auto size = static_cast<sqlite3_int64>(image.size());
                // FREEONCLOSE hands `bytes` to SQLite whether or not the call succeeds.
                if (sqlite3_deserialize(db, "main", bytes, size, size,
                                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
                    // The image holds the main file without its log, so rows already read through
                    // the file may be newer. They are put aside and laid over the image's rows: a
                    // key found in both keeps the value from the file.
                    std::map<std::string, Row> newer = std::move(rows);
                    rows.clear();
                    scanBothWays(db);
                    for (auto& [key, row] : newer) rows.insert_or_assign(key, std::move(row));
                }
            } else {
                // Reached when the connection or the buffer is missing, so SQLite never took
                // ownership; freeing null does nothing.
                sqlite3_free(bytes);
            }
            sqlite3_close(db);
        }
    }
    std::vector<Row> out;
    out.reserve(rows.size());
    for (auto& [key, row] : rows) out.push_back(std::move(row));
    return out;
}

std::string CheckRecord(const std::string& file) {
    // The probe touches only the schema, so a database without an `entries` table still opens and
    // LayoutProblem can say what is wrong with it.
    sqlite3* db = OpenForReading(file, "SELECT 1 FROM sqlite_schema LIMIT 0");
    if (!db) return "it cannot be opened as a database";
    std::string text;
    int code = 0;
    std::string problem;
    if (!QueryText(db, "PRAGMA integrity_check", text, code)) problem = sqlite3_errmsg(db);
    else if (text != "ok") problem = "integrity check: " + text;
    else problem = LayoutProblem(db);
    sqlite3_close(db);
    return problem;
}

std::string WalProblem(const std::string& record) {
    const std::string wal = record + "-wal";
    std::error_code ec;
    // No log, or an empty one, is no problem.
    if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0) return "";
    const std::string head = ReadHead(wal, 32);
    if (head.size() < 32) return "it is too short for a log header";
    const std::uint32_t magic = BigEndian(head, 0, 4);
    // Masking the lowest bit lets both 0x377f0682 and 0x377f0683 pass.
    if ((magic & ~1u) != 0x377f0682u || BigEndian(head, 4, 4) != 3007000u) return "it is not an SQLite log";
    const std::uint32_t logPage = BigEndian(head, 8, 4);
    if (!IsPageSize(logPage)) return "its header names no valid page size";
    const std::string dbHead = ReadHead(record, 18);
    if (dbHead.size() == 18) {
        std::uint32_t page = BigEndian(dbHead, 16, 2);
        // 65536 does not fit in the two-byte field, so the database header stores it as 1.
        if (page == 1) page = 65536;
        // The log is blamed only when the record's own page size is valid; a damaged or short main
        // header says nothing against it.
        if (IsPageSize(page) && page != logPage) return "it was written for pages of another size than the record's";
    }
    return "";
}

// Gives 0 when there is no usable log, so a test such as "file size < LogPageSize" is then never
// true. With a valid log of 4096-byte pages, a 1000-byte main file is caught.
std::uint32_t LogPageSize(const std::string& record) {
    const std::string head = ReadHead(record + "-wal", 32);
    if (head.size() < 32 || !WalProblem(record).empty()) return 0;
    return BigEndian(head, 8, 4);
}

std::string FileUri(const std::string& path, const std::string& query) {
    std::string uri = "file:";
    std::size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        // "file:///abs": an empty authority, then the path with its leading slashes folded to one.
        uri += "//";
        while (start + 1 < path.size() && path[start + 1] == '/') ++start;
    }
    for (std::size_t i = start; i < path.size(); ++i) {
        switch (path[i]) {
            case '%': uri += "%25"; break;
            case '?': uri += "%3f"; break;
            case '#': uri += "%23"; break;
            default: uri += path[i];
        }
    }
    return uri + "?" + query;
}

}  // namespace pi::store_recovery
