// One open connection to a store file, with the statements the library runs
// prepared once. A connection has one user at a time (its session); the pool
// hands it from session to session.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "read_cache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace marl {

// An owned prepared statement.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
public:
    // How an open meets the file: whether it may make the store (a missing or
    // empty file becomes one), and whether the file is opened for reading only.
    struct Intent {
        bool create;
        bool readOnly;
    };

    // Opens the store file (UTF-8 path) and makes sure it carries a schema
    // this library understands. A raw result; `out` is set on success only.
    // A file that holds no store (empty, or another program's database) is
    // 8 to an open without creation; with creation an empty one is made the
    // store and another program's database answers 5. Neither is written.
    static int32_t open(const std::string& path, Intent intent, std::unique_ptr<Connection>& out);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Raw results throughout. Writes and removals are committed when they
    // answer 0.
    int32_t get(const char* subdomain, const char* key, std::string& value);
    int32_t set(const char* subdomain, const char* key, const char* value);
    int32_t remove(const char* subdomain, const char* key);
    int32_t keys(const char* subdomain, std::vector<std::string>& out);
    int32_t subdomains(std::vector<std::string>& out);

    // False once the connection saw a failure that may have left it unusable
    // (a damaged or vanished file); such a connection is closed, not pooled.
    bool reusable() const;

private:
    explicit Connection(sqlite3* db);

    // What the file's schema holds, read without writing: the store's two
    // tables, and any other object (another program's, where neither table is).
    struct Contents {
        bool meta = false;
        bool data = false;
        bool other = false;
    };

    // Makes sure the file is the store (an empty one becomes it when the
    // intent allows), then configures the connection for it.
    int32_t adoptStore(Intent intent);
    int32_t readContents(Contents& contents);
    int32_t configureJournal(Intent intent);
    int32_t createSchema();
    int32_t readSchemaVersion(long long& version);
    int32_t prepareAll();
    int32_t prepare(const char* sql, Statement& out);

    // sqlite3_step, stepping again while another connection holds a lock the
    // engine's own wait did not get past, until the busy time-out is spent.
    int stepPatiently(sqlite3_stmt* stmt);
    // Runs one statement of SQL text to completion, patiently; an engine
    // code. firstValue, when given, receives the first column of the first row.
    int execPatiently(const char* sql, std::string* firstValue = nullptr);
    // The point read itself, without the cache.
    int32_t read(const char* subdomain, const char* key, std::string& value);
    // BEGIN IMMEDIATE, body (an engine code: SQLITE_DONE on success), COMMIT;
    // rolled back on any failure.
    template <class Body>
    int32_t writeTransaction(Body body);
    void rollback();
    int32_t fail(int rc);
    int32_t list(sqlite3_stmt* stmt, std::vector<std::string>& out);

    sqlite3* db_;
    int busyTimeoutMs_ = 0;
    bool damaged_ = false;
    // Set while the store is in WAL mode for the connection's life and
    // writable, so that its index is mapped and its header can be watched.
    bool watchesIndex_ = false;
    ReadCache reads_;
    Statement get_, set_, remove_, keys_, subdomains_, begin_, commit_, rollback_;
};

}  // namespace marl
