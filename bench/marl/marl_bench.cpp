// marl_bench [rounds] [per round]
// Median microseconds per call of
//   read:  nlxOpenSessionNoCreate + nlxGetDomainData + nlxCloseSession
//          against a raw point read on an open connection (prepared statement);
//   write: nlxOpenSession + nlxSetDomainData + nlxCloseSession
//          against a raw prepared write, both WAL with synchronous=NORMAL;
// measured in interleaved blocks in one run, with the ratio of the medians.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "quenza_marl.h"
#include "sqlite3.h"

namespace {

using zovbench::median;
using zovbench::nowMicroseconds;
using zovbench::utf8;

[[noreturn]] void die(const char* what, long code) {
    std::fprintf(stderr, "marl_bench: %s failed (%ld)\n", what, code);
    std::exit(1);
}

void check(bool ok, const char* what, long code = 0) {
    if (!ok) die(what, code);
}

struct Marl {
    nlxOpenSessionFn open, openNoCreate;
    nlxCloseSessionFn close;
    nlxGetDomainDataFn get;
    nlxSetDomainDataFn set;
};

template <class F>
F symbol(HMODULE m, const char* name) {
    FARPROC p = GetProcAddress(m, name);
    check(p != nullptr, name);
    return reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "marl_bench: %s: %s\n", sql, error ? error : "?");
        std::exit(1);
    }
}

// The files the run made; the engine removes its journals on the last close.
void removeFiles(const std::wstring& root) {
    for (const wchar_t* name : {L"dll\\master.db", L"raw\\raw.db"}) {
        for (const wchar_t* suffix : {L"", L"-wal", L"-shm"}) DeleteFileW((root + L"\\" + name + suffix).c_str());
    }
    RemoveDirectoryW((root + L"\\dll").c_str());
    RemoveDirectoryW((root + L"\\raw").c_str());
    RemoveDirectoryW(root.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int perRound = argc > 2 ? std::atoi(argv[2]) : 200;

    const std::wstring root = zovbench::tempPath(L"marl bench " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                                 std::to_wstring(GetTickCount()));
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW((root + L"\\raw").c_str(), nullptr);
    SetEnvironmentVariableW(L"QUENZA_MARL_MASTER_DIR", (root + L"\\dll").c_str());

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self);
    dir.resize(dir.find_last_of(L"\\/"));
    HMODULE module = LoadLibraryW((dir + L"\\quenza_marl.dll").c_str());
    check(module != nullptr, "loading quenza_marl.dll", (long)GetLastError());
    Marl marl{symbol<nlxOpenSessionFn>(module, "nlxOpenSession"),
              symbol<nlxOpenSessionFn>(module, "nlxOpenSessionNoCreate"),
              symbol<nlxCloseSessionFn>(module, "nlxCloseSession"),
              symbol<nlxGetDomainDataFn>(module, "nlxGetDomainData"),
              symbol<nlxSetDomainDataFn>(module, "nlxSetDomainData")};

    const char* const subdomain = "BenchPayload{|}en_US";
    const char* const key = "InstallPath";
    const char* const value = "C:\\Program Files\\Quenza\\Bench Payload";
    NLXSession s = nullptr;
    check(marl.open(&s) == 0, "nlxOpenSession");
    check(marl.set(s, NLX_DOMAIN_DATA, subdomain, key, value) == 0, "nlxSetDomainData");
    check(marl.close(s) == 0, "nlxCloseSession");

    // Raw SQLite with the same layout and settings.
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(utf8(root + L"\\raw\\raw.db").c_str(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK,
          "sqlite3_open_v2");
    sqlite3_busy_timeout(db, 10000);
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=NORMAL");
    exec(db, "CREATE TABLE IF NOT EXISTS domain_data(subdomain TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
             " PRIMARY KEY(subdomain, key)) WITHOUT ROWID");
    sqlite3_stmt* rawRead = nullptr;
    sqlite3_stmt* rawWrite = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT value FROM domain_data WHERE subdomain=?1 AND key=?2", -1, &rawRead,
                             nullptr) == SQLITE_OK, "prepare read");
    check(sqlite3_prepare_v2(db, "INSERT INTO domain_data(subdomain, key, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(subdomain, key) DO UPDATE SET value=excluded.value", -1, &rawWrite,
                             nullptr) == SQLITE_OK, "prepare write");
    sqlite3_bind_text(rawWrite, 1, subdomain, -1, SQLITE_STATIC);
    sqlite3_bind_text(rawWrite, 2, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(rawWrite, 3, value, -1, SQLITE_STATIC);
    check(sqlite3_step(rawWrite) == SQLITE_DONE, "raw insert");
    sqlite3_reset(rawWrite);

    std::vector<double> dllReads, rawReads, dllWrites, rawWrites;
    std::string copy;
    auto dllRead = [&] {
        NLXSession session = nullptr;
        char* got = nullptr;
        double t0 = nowMicroseconds();
        int32_t rc = marl.openNoCreate(&session);
        if (rc == 0) rc = marl.get(session, NLX_DOMAIN_DATA, subdomain, key, &got);
        if (rc == 0) copy = got;
        if (rc == 0) rc = marl.close(session);
        double t1 = nowMicroseconds();
        check(rc == 0, "DLL read", rc);
        return t1 - t0;
    };
    auto rawReadOnce = [&] {
        double t0 = nowMicroseconds();
        sqlite3_bind_text(rawRead, 1, subdomain, -1, SQLITE_STATIC);
        sqlite3_bind_text(rawRead, 2, key, -1, SQLITE_STATIC);
        int rc = sqlite3_step(rawRead);
        if (rc == SQLITE_ROW) copy = reinterpret_cast<const char*>(sqlite3_column_text(rawRead, 0));
        sqlite3_reset(rawRead);
        double t1 = nowMicroseconds();
        check(rc == SQLITE_ROW, "raw read", rc);
        return t1 - t0;
    };
    int counter = 0;
    auto dllWrite = [&] {
        std::string v = std::to_string(++counter);
        NLXSession session = nullptr;
        double t0 = nowMicroseconds();
        int32_t rc = marl.open(&session);
        if (rc == 0) rc = marl.set(session, NLX_DOMAIN_DATA, subdomain, "Counter", v.c_str());
        if (rc == 0) rc = marl.close(session);
        double t1 = nowMicroseconds();
        check(rc == 0, "DLL write", rc);
        return t1 - t0;
    };
    auto rawWriteOnce = [&] {
        std::string v = std::to_string(++counter);
        double t0 = nowMicroseconds();
        sqlite3_bind_text(rawWrite, 1, subdomain, -1, SQLITE_STATIC);
        sqlite3_bind_text(rawWrite, 2, "Counter", -1, SQLITE_STATIC);
        sqlite3_bind_text(rawWrite, 3, v.c_str(), -1, SQLITE_STATIC);
        int rc = sqlite3_step(rawWrite);
        sqlite3_reset(rawWrite);
        double t1 = nowMicroseconds();
        check(rc == SQLITE_DONE, "raw write", rc);
        return t1 - t0;
    };

    for (int i = 0; i < 50; ++i) dllRead(), rawReadOnce(), dllWrite(), rawWriteOnce();  // warm up
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < perRound; ++i) dllReads.push_back(dllRead());
        for (int i = 0; i < perRound; ++i) rawReads.push_back(rawReadOnce());
        for (int i = 0; i < perRound; ++i) dllWrites.push_back(dllWrite());
        for (int i = 0; i < perRound; ++i) rawWrites.push_back(rawWriteOnce());
    }

    const double dr = median(dllReads), rr = median(rawReads), dw = median(dllWrites), rw = median(rawWrites);
    char out[512];
    int n = std::snprintf(out, sizeof out,
                          "marl_bench: %d calls each, interleaved in %d rounds, WAL + synchronous=NORMAL\n"
                          "read  (open-read-close via DLL vs raw prepared point read): %8.1f us vs %8.1f us, ratio %.2f\n"
                          "write (open-write-close via DLL vs raw prepared write):     %8.1f us vs %8.1f us, ratio %.2f\n",
                          rounds * perRound, rounds, dr, rr, dr / rr, dw, rw, dw / rw);
    std::fwrite(out, 1, (size_t)n, stdout);

    sqlite3_finalize(rawRead);
    sqlite3_finalize(rawWrite);
    sqlite3_close(db);
    FreeLibrary(module);
    removeFiles(root);
    return 0;
}
