// config_bench [rounds] [per round]
// Median microseconds per C_ZOVConfigurationServiceValueForKey call answered
//   db:   by the master store (an installed service);
//   file: by the configuration file (a key the database lacks, file-based service);
// against a raw SQLite point read on an open connection with a prepared
// statement; interleaved blocks in one run, with the ratios of the medians.
#include <windows.h>
#include <zovservices.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "sqlite3.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "config_bench: %s failed\n", what);
        std::exit(1);
    }
}

using zovbench::median;
using zovbench::nowMicroseconds;
using zovbench::utf8;

template <class F>
double block(int n, F call) {
    double start = nowMicroseconds();
    for (int i = 0; i < n; ++i) call();
    return (nowMicroseconds() - start) / n;
}

void writeFile(const std::wstring& path, const std::string& text) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    check(f != nullptr, "writing the configuration file");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int perRound = argc > 2 ? std::atoi(argv[2]) : 200;

    const std::wstring root = zovbench::tempPath(L"config bench " + std::to_wstring(GetCurrentProcessId()));
    CreateDirectoryW(root.c_str(), nullptr);
    SetEnvironmentVariableW(L"QUENZA_MARL_MASTER_DIR", (root + L"\\master").c_str());
    SetEnvironmentVariableW(L"QUENZA_MARL_CACHE_DIR", (root + L"\\cache").c_str());

    const char* const value = "C:\\Program Files\\Quenza\\Bench Payload";
    ZOVNLXServiceRef nlx = C_ZOVNLXServiceCreate();
    check(C_ZOVNLXServiceCheckDatabase(nlx, 0) == 0, "creating the master store");
    check(C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx, value, "InstallPath", "BENCH", false) == 0, "seeding");

    const std::string xml = "<Configuration><Payload quenzaCode=\"%s\"><Data key=\"FileKey\">" + std::string(value) +
                            "</Data></Payload></Configuration>";
    char text[512];
    std::snprintf(text, sizeof text, xml.c_str(), "BENCH");
    writeFile(root + L"\\installed.xml", text);
    std::snprintf(text, sizeof text, xml.c_str(), "FILEONLY");
    writeFile(root + L"\\file.xml", text);
    ZOVConfigurationServiceRef installed = C_ZOVConfigurationServiceCreate(utf8(root + L"\\installed.xml").c_str());
    ZOVConfigurationServiceRef fileBased = C_ZOVConfigurationServiceCreate(utf8(root + L"\\file.xml").c_str());
    check(installed && C_ZOVConfigurationServiceIsInstalled(installed), "an installed service");
    check(fileBased && !C_ZOVConfigurationServiceIsInstalled(fileBased), "a file-based service");

    sqlite3* db = nullptr;
    check(sqlite3_open_v2(utf8(root + L"\\raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                          nullptr) == SQLITE_OK, "sqlite3_open_v2");
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE d(subdomain TEXT, key TEXT, value TEXT, PRIMARY KEY(subdomain, key)) WITHOUT ROWID;"
                     "INSERT INTO d VALUES('BENCH', 'InstallPath', 'C:\\Program Files\\Quenza\\Bench Payload');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT value FROM d WHERE subdomain=?1 AND key=?2", -1, &read, nullptr) == SQLITE_OK,
          "prepare");
    sqlite3_bind_text(read, 1, "BENCH", -1, SQLITE_STATIC);
    sqlite3_bind_text(read, 2, "InstallPath", -1, SQLITE_STATIC);

    char buffer[256];
    auto dbRead = [&] {
        check(C_ZOVConfigurationServiceValueForKey(installed, buffer, sizeof buffer, "InstallPath", nullptr, false) == 0,
              "db read");
    };
    auto fileRead = [&] {
        check(C_ZOVConfigurationServiceValueForKey(fileBased, buffer, sizeof buffer, "FileKey", nullptr, false) == 0,
              "file read");
    };
    auto rawRead = [&] {
        check(sqlite3_step(read) == SQLITE_ROW, "raw read");
        sqlite3_reset(read);
    };
    std::vector<double> dbTimes, fileTimes, rawTimes;
    for (int r = 0; r < rounds; ++r) {
        dbTimes.push_back(block(perRound, dbRead));
        fileTimes.push_back(block(perRound, fileRead));
        rawTimes.push_back(block(perRound, rawRead));
    }
    const double d = median(dbTimes), f = median(fileTimes), w = median(rawTimes);
    std::printf("ValueForKey answered by the master store: %8.2f us (%.2fx the raw read)\n", d, d / w);
    std::printf("ValueForKey answered by the file:         %8.2f us (%.2fx the raw read)\n", f, f / w);
    std::printf("raw SQLite point read, open connection:   %8.2f us\n", w);

    sqlite3_finalize(read);
    sqlite3_close(db);
    C_ZOVRelease(installed);
    C_ZOVRelease(fileBased);
    C_ZOVRelease(nlx);
    return 0;
}
