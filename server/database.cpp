/*
 * Wraps libpq in result accessors, a parameterised Exec and a fixed pool of connections shared
 * between threads. Borrow lends a connection through a Lease, whose destructor puts it back and
 * wakes a waiting borrower.
 */
#include "server/database.h"

#include <cstdlib>

namespace pi::server {

// A query that finds no rows still counts as ok.
bool SqlResult::ok() const {
    if (!result_) return false;
    const ExecStatusType s = PQresultStatus(result_.get());
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

std::string SqlResult::state() const {
    if (!result_) return "";
    const char* s = PQresultErrorField(result_.get(), PG_DIAG_SQLSTATE);
    return s ? s : "";
}

std::string SqlResult::error() const { return result_ ? PQresultErrorMessage(result_.get()) : "no result"; }

// The view points into the result's memory, so it must not outlive this SqlResult. An SQL NULL
// reads as empty text.
std::string_view SqlResult::text(int row, int column) const {
    return {PQgetvalue(result_.get(), row, column), static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
}

std::int64_t SqlResult::integer(int row, int column) const {
    return std::strtoll(PQgetvalue(result_.get(), row, column), nullptr, 10);
}

// Decodes bytea's text form: \x4869 becomes the two bytes "Hi". libpq allocates the buffer, so it
// is copied and then released with PQfreemem.
std::string SqlResult::bytes(int row, int column) const {
    std::size_t length = 0;
    unsigned char* raw =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row, column)), &length);
    if (!raw) return {};
    std::string out(reinterpret_cast<const char*>(raw), length);
    PQfreemem(raw);
    return out;
}

SqlResult SqlConnection::Exec(const char* sql, std::initializer_list<SqlParam> params) {
    // A connection the server dropped (a restart, a failover) is opened again once.
    if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const SqlParam& p : params) {
        values.push_back(p.null ? nullptr : p.value.data());
        lengths.push_back(static_cast<int>(p.value.size()));
        formats.push_back(p.binary ? 1 : 0);
    }
    // Text parameters must end in a NUL for libpq: they are copied into strings that do.
    std::vector<std::string> texts;
    // Without the reserve, growth could move the strings and leave earlier pointers in values
    // dangling.
    texts.reserve(values.size());
    std::size_t i = 0;
    for (const SqlParam& p : params) {
        if (!p.null && !p.binary) {
            texts.emplace_back(p.value);
            values[i] = texts.back().c_str();
        }
        // Counts NULL and binary parameters too, so that i stays the parameter's position.
        ++i;
    }
    // The final 0 asks for results as text, which integer and bytes rely on.
    return SqlResult(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), lengths.data(),
                                  formats.data(), 0));
}

std::unique_ptr<Database> Database::Open(const std::string& uri, int connections, std::string& error) {
    std::unique_ptr<Database> db(new Database());
    for (int i = 0; i < connections; ++i) {
        PGconn* conn = PQconnectdb(uri.c_str());
        // A failed connection still has to be finished, after its message is copied. It is not in
        // all_ yet; the pool's destructor closes those opened before it.
        if (PQstatus(conn) != CONNECTION_OK) {
            error = PQerrorMessage(conn);
            PQfinish(conn);
            return nullptr;
        }
        db->all_.push_back(conn);
        db->idle_.push_back(conn);
    }
    return db;
}

Database::~Database() {
    for (PGconn* conn : all_) PQfinish(conn);
}

Database::Lease::~Lease() {
    if (db_) db_->GiveBack(conn_.raw());
}

// Waits without a time limit. A thread that holds one lease and borrows another can block forever
// if the rest are lent out too.
Database::Lease Database::Borrow() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty(); });
    PGconn* conn = idle_.back();
    idle_.pop_back();
    return Lease(*this, conn);
}

void Database::GiveBack(PGconn* conn) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(conn);
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    returned_.notify_one();
}

}  // namespace pi::server
