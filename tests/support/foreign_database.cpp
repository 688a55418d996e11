#include "support/foreign_database.h"

#include <windows.h>

#include "sqlite3.h"
#include "support/temp_folder.h"

namespace zovtest {

std::string writeForeignDatabase(const TempFolder& folder, const std::string& relative) {
    const std::string utf8Path = folder.file(relative);
    DeleteFileW(widen(utf8Path).c_str());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(utf8Path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db,
                          "CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT);"
                          "INSERT INTO settings VALUES('theme', 'dark'), ('volume', '7');"
                          "CREATE TABLE history(at INTEGER, what TEXT);",
                          nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    if (rc != SQLITE_OK) return {};
    return folder.read(relative);
}

}  // namespace zovtest
