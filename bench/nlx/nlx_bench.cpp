// nlx_bench [rounds] [reads per block]
// Median microseconds of one C_ZOVNLXServiceValueForKeyInSubDomain on the
// master store, plain and threaded, each measured in blocks that alternate
// with a raw SQLite point read (open connection, prepared statement), and the
// ratios plain / raw and threaded / plain.
#include <windows.h>

#include <zovservices.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "sqlite3.h"

namespace {

[[noreturn]] void fail(const char* what, long code) {
    std::fprintf(stderr, "nlx_bench: %s (%ld)\n", what, code);
    std::exit(1);
}

using zovbench::median;
using zovbench::nowMicroseconds;
using zovbench::utf8;

struct Nlx {
    decltype(&C_ZOVNLXServiceSetMode) setMode;
    decltype(&C_ZOVNLXServiceCreate) create;
    decltype(&C_ZOVNLXServiceCheckDatabase) checkDatabase;
    decltype(&C_ZOVNLXServiceSetValueForKeyInSubDomain) set;
    decltype(&C_ZOVNLXServiceValueForKeyInSubDomain) value;
    decltype(&C_ZOVRelease) release;
};

template <class F>
void bind(HMODULE module, const char* name, F& target) {
    FARPROC p = GetProcAddress(module, name);
    if (!p) fail(name, 0);
    target = reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

const char* const kSubdomain = "BenchPayload{|}en_US";
const char* const kKey = "InstallPath";
const char* const kValue = "C:\\Program Files\\Quenza\\Bench Payload";

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int perBlock = argc > 2 ? std::atoi(argv[2]) : 200;

    const std::wstring root = zovbench::tempPath(L"nlx bench " + std::to_wstring(GetCurrentProcessId()));
    CreateDirectoryW(root.c_str(), nullptr);
    SetEnvironmentVariableW(L"QUENZA_MARL_MASTER_DIR", (root + L"\\master").c_str());
    SetEnvironmentVariableW(L"QUENZA_MARL_CACHE_DIR", (root + L"\\cache").c_str());

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring bin(self);
    bin.resize(bin.find_last_of(L"\\/"));
    HMODULE module = LoadLibraryW((bin + L"\\zovservices.dll").c_str());
    if (!module) fail("loading zovservices.dll", (long)GetLastError());
    Nlx nlx{};
    bind(module, "C_ZOVNLXServiceSetMode", nlx.setMode);
    bind(module, "C_ZOVNLXServiceCreate", nlx.create);
    bind(module, "C_ZOVNLXServiceCheckDatabase", nlx.checkDatabase);
    bind(module, "C_ZOVNLXServiceSetValueForKeyInSubDomain", nlx.set);
    bind(module, "C_ZOVNLXServiceValueForKeyInSubDomain", nlx.value);
    bind(module, "C_ZOVRelease", nlx.release);

    // The raw baseline: the same point read on a connection kept open.
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_open_v2(utf8(root + L"\\raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                         "CREATE TABLE d(subdomain TEXT, key TEXT, value TEXT, PRIMARY KEY(subdomain, key)) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) ||
        sqlite3_prepare_v2(db, "SELECT value FROM d WHERE subdomain=?1 AND key=?2", -1, &read, nullptr)) {
        fail("raw SQLite setup", 0);
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO d VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (int i = 1; i <= 3; ++i) sqlite3_bind_text(insert, i, i == 1 ? kSubdomain : i == 2 ? kKey : kValue, -1, SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) fail("raw insert", 0);
    sqlite3_finalize(insert);

    std::string copy;
    auto rawRead = [&] {
        sqlite3_bind_text(read, 1, kSubdomain, -1, SQLITE_STATIC);
        sqlite3_bind_text(read, 2, kKey, -1, SQLITE_STATIC);
        int rc = sqlite3_step(read);
        if (rc != SQLITE_ROW) fail("raw read", rc);
        copy = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        sqlite3_reset(read);
    };
    auto time = [&](const std::function<void()>& once, std::vector<double>& samples) {
        for (int i = 0; i < perBlock; ++i) {
            double start = nowMicroseconds();
            once();
            samples.push_back(nowMicroseconds() - start);
        }
    };

    // One service per mode; each mode's blocks alternate with raw blocks.
    struct Figures { double raw, nlx; };
    auto measure = [&](uint8_t mode) {
        if (nlx.setMode(mode) != ZOV_OK) fail("set mode", mode);
        ZOVNLXServiceRef service = nlx.create();
        if (!service || nlx.checkDatabase(service, 0) != ZOV_OK) fail("service", 0);
        if (nlx.set(service, kValue, kKey, kSubdomain, 0) != ZOV_OK) fail("write", 0);
        char buffer[256];
        auto nlxRead = [&] {
            ZOVStatus status = nlx.value(service, buffer, sizeof buffer, kKey, kSubdomain, 0);
            if (status != ZOV_OK) fail("read", (long)status);
        };
        std::vector<double> raw, through;
        for (int i = 0; i < 50; ++i) nlxRead(), rawRead();
        for (int r = 0; r < rounds; ++r) {
            time(nlxRead, through);
            time(rawRead, raw);
        }
        nlx.release(service);
        return Figures{median(raw), median(through)};
    };
    Figures plain = measure(1);
    Figures threaded = measure(0);

    std::printf("%d rounds of %d reads per block, medians in microseconds\n", rounds, perBlock);
    std::printf("raw SQLite point read     %8.2f  (beside plain)  %8.2f  (beside threaded)\n", plain.raw, threaded.raw);
    std::printf("NLX read, plain           %8.2f  ratio to raw      %5.2f  (target <= 1.5)\n", plain.nlx,
                plain.nlx / plain.raw);
    std::printf("NLX read, threaded        %8.2f  ratio to plain    %5.2f  (target <= 4)\n", threaded.nlx,
                threaded.nlx / plain.nlx);
    sqlite3_finalize(read);
    sqlite3_close(db);
    return 0;
}
