#include "connection.h"

#include <windows.h>

#include <cstring>

#include "engine_errors.h"
#include "quenza_marl.h"
#include "sqlite3.h"
#include "store_location.h"

namespace marl {
namespace {

// The layout this library writes. A store whose version is higher was written
// by a newer library and is refused rather than misread.
constexpr long long kSchemaVersion = 1;

const char* const kCreateSchema =
    "CREATE TABLE IF NOT EXISTS marl_meta("
    "  name TEXT PRIMARY KEY NOT NULL,"
    "  value TEXT NOT NULL);"
    "INSERT OR IGNORE INTO marl_meta(name, value) VALUES('schema_version', '1');"
    "CREATE TABLE IF NOT EXISTS domain_data("
    "  subdomain TEXT NOT NULL,"
    "  key TEXT NOT NULL,"
    "  value TEXT NOT NULL,"
    "  PRIMARY KEY(subdomain, key)) WITHOUT ROWID;";

// Binds a caller's zero-terminated string as text; SQLITE_TOOBIG beyond what
// one bind can carry.
int bindText(sqlite3_stmt* stmt, int index, const char* text) {
    size_t length = std::strlen(text);
    if (length > 0x7FFFFFFF) return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, index, text, (int)length, SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int length = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), (size_t)length) : std::string();
}

// Resets and unbinds on scope exit, so a statement never keeps a read open or
// points at a caller's string.
class Reset {
public:
    explicit Reset(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Reset(const Reset&) = delete;
    Reset& operator=(const Reset&) = delete;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Connection::Connection(sqlite3* db) : db_(db) {}

Connection::~Connection() {
    get_ = Statement();
    set_ = Statement();
    remove_ = Statement();
    keys_ = Statement();
    subdomains_ = Statement();
    begin_ = Statement();
    commit_ = Statement();
    rollback_ = Statement();
    sqlite3_close_v2(db_);
}

int32_t Connection::open(const std::string& path, Intent intent, std::unique_ptr<Connection>& out) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (intent.readOnly) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        flags |= SQLITE_OPEN_READWRITE;
        if (intent.create) flags |= SQLITE_OPEN_CREATE;
    }
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (!db) return MARL_ERR_MEMORY;
    std::unique_ptr<Connection> connection(new Connection(db));
    if (rc != SQLITE_OK) return rawFromEngine(rc, db);
    connection->busyTimeoutMs_ = busyTimeoutMs();
    sqlite3_busy_timeout(db, connection->busyTimeoutMs_);
    int32_t raw = connection->adoptStore(intent);
    if (raw == MARL_OK) raw = connection->prepareAll();
    if (raw == MARL_OK) out = std::move(connection);
    return raw;
}

int32_t Connection::adoptStore(Intent intent) {
    // Only reads until the file is known to be the store: a file that is not
    // one (another program's database, or an empty file that an open without
    // creation finds) is left byte for byte as it was.
    Contents contents;
    int32_t raw = readContents(contents);
    if (raw != MARL_OK) return raw;
    if (!contents.meta && !contents.data) {
        // Not ours to change; to an open without creation it is no store.
        if (contents.other) return intent.create ? MARL_ERR_RESOURCE : MARL_ERR_NOT_FOUND;
        if (!intent.create) return MARL_ERR_NOT_FOUND;
        if (sqlite3_db_readonly(db_, "main") == 1) return MARL_ERR_AUTHORIZATION;
        raw = configureJournal(intent);
        if (raw == MARL_OK) raw = createSchema();
        if (raw != MARL_OK) return raw;
        contents.meta = contents.data = true;
    } else if (contents.meta) {
        raw = configureJournal(intent);
        if (raw != MARL_OK) return raw;
    }
    // The meta table names the layout; without it the file is damaged.
    if (!contents.meta) return MARL_ERR_RESOURCE;
    long long version = 0;
    raw = readSchemaVersion(version);
    if (raw != MARL_OK) return raw;
    if (version > kSchemaVersion) return MARL_ERR_INCOMPATIBLE_SCHEMA;
    if (version < 1 || !contents.data) return MARL_ERR_RESOURCE;
    return MARL_OK;
}

int32_t Connection::configureJournal(Intent intent) {
    // WAL lets readers of other processes go on while one process writes.
    // synchronous=NORMAL in WAL mode hands every commit to the operating
    // system before the call returns, so a crash or kill of the process loses
    // nothing acknowledged; only a power loss can take the last commits back.
    std::string journalMode;
    int rc = execPatiently("PRAGMA journal_mode=WAL", &journalMode);
    if (rc == SQLITE_OK) rc = execPatiently("PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return fail(rc);
    // The answer is the mode now in force. A read-only file may keep another
    // mode, or read its index without a mapping the cache could watch.
    watchesIndex_ = journalMode == "wal" && !intent.readOnly;
    return MARL_OK;
}

int32_t Connection::readContents(Contents& contents) {
    Statement objects;
    int32_t raw = prepare("SELECT type, name FROM sqlite_master", objects);
    if (raw != MARL_OK) return raw;
    int rc;
    while ((rc = stepPatiently(objects.get())) == SQLITE_ROW) {
        const bool table = columnText(objects.get(), 0) == "table";
        const std::string name = columnText(objects.get(), 1);
        if (table && name == "marl_meta") {
            contents.meta = true;
        } else if (table && name == "domain_data") {
            contents.data = true;
        } else {
            contents.other = true;  // counts only where neither table is there
        }
    }
    return rc == SQLITE_DONE ? MARL_OK : fail(rc);
}

int32_t Connection::createSchema() {
    // Another process may be creating the same store: the write lock orders
    // the two, and the statements change nothing the second time.
    int rc = execPatiently("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = execPatiently("COMMIT");
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(rc);
    }
    return MARL_OK;
}

int32_t Connection::readSchemaVersion(long long& version) {
    Statement read;
    int32_t raw = prepare("SELECT value FROM marl_meta WHERE name='schema_version'", read);
    if (raw != MARL_OK) return raw;
    int rc = stepPatiently(read.get());
    if (rc == SQLITE_DONE) return MARL_ERR_RESOURCE;
    if (rc != SQLITE_ROW) return fail(rc);
    std::string text = columnText(read.get(), 0);
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
        return MARL_ERR_RESOURCE;
    }
    version = std::stoll(text);
    return MARL_OK;
}

int32_t Connection::prepareAll() {
    struct {
        const char* sql;
        Statement* stmt;
    } const statements[] = {
        {"SELECT value FROM domain_data WHERE subdomain=?1 AND key=?2", &get_},
        {"INSERT INTO domain_data(subdomain, key, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(subdomain, key) DO UPDATE SET value=excluded.value", &set_},
        {"DELETE FROM domain_data WHERE subdomain=?1 AND key=?2", &remove_},
        {"SELECT key FROM domain_data WHERE subdomain=?1 ORDER BY key", &keys_},
        {"SELECT DISTINCT subdomain FROM domain_data ORDER BY subdomain", &subdomains_},
        {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &commit_},
        {"ROLLBACK", &rollback_},
    };
    for (const auto& s : statements) {
        int32_t raw = prepare(s.sql, *s.stmt);
        if (raw != MARL_OK) return raw;
    }
    return MARL_OK;
}

int32_t Connection::prepare(const char* sql, Statement& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out = Statement(stmt);
    return rc == SQLITE_OK ? MARL_OK : fail(rc);
}

int Connection::stepPatiently(sqlite3_stmt* stmt) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (!isBusy(rc) || GetTickCount64() - start >= (ULONGLONG)busyTimeoutMs_) return rc;
        sqlite3_reset(stmt);
        Sleep(1);
    }
}

int Connection::execPatiently(const char* sql, std::string* firstValue) {
    Statement stmt;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    stmt = Statement(raw);
    if (rc != SQLITE_OK) return rc;
    rc = stepPatiently(stmt.get());
    if (rc == SQLITE_ROW && firstValue) *firstValue = columnText(stmt.get(), 0);
    while (rc == SQLITE_ROW) rc = stepPatiently(stmt.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

template <class Body>
int32_t Connection::writeTransaction(Body body) {
    int rc = stepPatiently(begin_.get());
    sqlite3_reset(begin_.get());
    if (rc != SQLITE_DONE) {
        rollback();
        return fail(rc);
    }
    rc = body();
    if (rc == SQLITE_DONE) {
        rc = stepPatiently(commit_.get());
        sqlite3_reset(commit_.get());
    }
    if (rc != SQLITE_DONE) {
        rollback();
        return fail(rc);
    }
    return MARL_OK;
}

void Connection::rollback() {
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
}

int32_t Connection::fail(int rc) {
    if (isDamaging(rc)) damaged_ = true;
    return rawFromEngine(rc, db_);
}

bool Connection::reusable() const { return !damaged_ && sqlite3_get_autocommit(db_); }

int32_t Connection::get(const char* subdomain, const char* key, std::string& value) {
    ReadCache::Header before;
    const bool watched = watchesIndex_ && reads_.header(before);
    bool found = false;
    if (watched && reads_.lookup(before, subdomain, key, found, value)) return found ? MARL_OK : MARL_ERR_NOT_FOUND;

    int32_t raw = read(subdomain, key, value);
    // The index is mapped once the connection has read in WAL mode.
    if (watchesIndex_) reads_.attach(db_);
    if (watched && (raw == MARL_OK || raw == MARL_ERR_NOT_FOUND)) {
        reads_.remember(before, subdomain, key, raw == MARL_OK, value);
    }
    return raw;
}

int32_t Connection::read(const char* subdomain, const char* key, std::string& value) {
    sqlite3_stmt* stmt = get_.get();
    Reset reset(stmt);
    int rc = bindText(stmt, 1, subdomain);
    if (rc == SQLITE_OK) rc = bindText(stmt, 2, key);
    if (rc != SQLITE_OK) return fail(rc);
    rc = stepPatiently(stmt);
    if (rc == SQLITE_DONE) return MARL_ERR_NOT_FOUND;
    if (rc != SQLITE_ROW) return fail(rc);
    value = columnText(stmt, 0);
    return MARL_OK;
}

int32_t Connection::set(const char* subdomain, const char* key, const char* value) {
    sqlite3_stmt* stmt = set_.get();
    Reset reset(stmt);
    int rc = bindText(stmt, 1, subdomain);
    if (rc == SQLITE_OK) rc = bindText(stmt, 2, key);
    if (rc == SQLITE_OK) rc = bindText(stmt, 3, value);
    if (rc != SQLITE_OK) return fail(rc);
    return writeTransaction([&] {
        int stepped = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return stepped;
    });
}

int32_t Connection::remove(const char* subdomain, const char* key) {
    sqlite3_stmt* stmt = remove_.get();
    Reset reset(stmt);
    int rc = bindText(stmt, 1, subdomain);
    if (rc == SQLITE_OK) rc = bindText(stmt, 2, key);
    if (rc != SQLITE_OK) return fail(rc);
    int changes = 0;
    int32_t raw = writeTransaction([&] {
        int stepped = sqlite3_step(stmt);
        changes = sqlite3_changes(db_);
        sqlite3_reset(stmt);
        return stepped;
    });
    if (raw == MARL_OK && changes == 0) return MARL_ERR_NOT_FOUND;
    return raw;
}

int32_t Connection::list(sqlite3_stmt* stmt, std::vector<std::string>& out) {
    int rc = stepPatiently(stmt);
    while (rc == SQLITE_ROW) {
        out.push_back(columnText(stmt, 0));
        rc = sqlite3_step(stmt);
    }
    return rc == SQLITE_DONE ? MARL_OK : fail(rc);
}

int32_t Connection::keys(const char* subdomain, std::vector<std::string>& out) {
    sqlite3_stmt* stmt = keys_.get();
    Reset reset(stmt);
    int rc = bindText(stmt, 1, subdomain);
    if (rc != SQLITE_OK) return fail(rc);
    int32_t raw = list(stmt, out);
    if (raw == MARL_OK && out.empty()) return MARL_ERR_NOT_FOUND;
    return raw;
}

int32_t Connection::subdomains(std::vector<std::string>& out) {
    sqlite3_stmt* stmt = subdomains_.get();
    Reset reset(stmt);
    return list(stmt, out);
}

}  // namespace marl
