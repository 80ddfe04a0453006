#pragma once
// PostgreSQL through libpq: a fixed pool of connections shared by the request threads, and
// statements sent only with their parameters apart (PQexecParams), never spliced into SQL.
#include <libpq-fe.h>

#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pi::server {

/// One statement parameter: text, or raw bytes for a bytea column; null when `null`.
struct SqlParam {
    std::string_view value;
    bool binary = false;
    bool null = false;
    static SqlParam Text(std::string_view v) { return {v}; }
    static SqlParam Bytes(std::string_view v) { return {v, true}; }
    static SqlParam Null() { return {{}, false, true}; }
};

/// A statement's result (text format); owns the PGresult.
class SqlResult {
public:
    SqlResult() = default;
    explicit SqlResult(PGresult* r) : result_(r, &PQclear) {}
    /// The statement ran (a command or rows).
    bool ok() const;
    /// The server's SQLSTATE ("23505" a unique violation), or "" when none.
    std::string state() const;
    std::string error() const;
    int rows() const { return result_ ? PQntuples(result_.get()) : 0; }
    bool isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    std::string_view text(int row, int column) const;
    std::int64_t integer(int row, int column) const;
    /// A bytea column's bytes (the text form decoded).
    std::string bytes(int row, int column) const;
    PGresult* raw() const { return result_.get(); }

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result_{nullptr, &PQclear};
};

/// A connection borrowed from the pool for the length of a request.
class SqlConnection {
public:
    explicit SqlConnection(PGconn* conn) : conn_(conn) {}
    SqlResult Exec(const char* sql, std::initializer_list<SqlParam> params = {});
    /// Runs `body` inside BEGIN..COMMIT; a false from `body` or any failure rolls it back.
    template <class Body>
    bool Transaction(Body&& body) {
        if (!Exec("BEGIN").ok()) return false;
        if (body() && Exec("COMMIT").ok()) return true;
        Exec("ROLLBACK");
        return false;
    }
    PGconn* raw() { return conn_; }

private:
    PGconn* conn_;
};

class Database {
public:
    /// Opens `connections` connections to `uri` (a libpq connection URI); null with `error`.
    static std::unique_ptr<Database> Open(const std::string& uri, int connections, std::string& error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// A connection for the holder alone until it is destroyed (waits while all are lent).
    class Lease {
    public:
        Lease(Database& db, PGconn* conn) : db_(&db), conn_(conn) {}
        Lease(Lease&& other) noexcept : db_(other.db_), conn_(other.conn_) { other.db_ = nullptr; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection* operator->() { return &conn_; }
        SqlConnection& operator*() { return conn_; }

    private:
        Database* db_;
        SqlConnection conn_;
    };
    Lease Borrow();

private:
    Database() = default;
    void GiveBack(PGconn* conn);
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<PGconn*> idle_;
    std::vector<PGconn*> all_;
};

}  // namespace pi::server
