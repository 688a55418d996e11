// Prints the median cost of a client stub call whose export was resolved
// before, next to a direct call of the same export through a function
// pointer, and their ratio. Run it from the build's bin folder, beside
// zovservices.dll. It never fails on speed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "runtime/loader/client_stubs.h"
#include "runtime/loader/service_loader.h"

namespace {

using GetTypeID = uint32_t (*)(ZOVObjectRef);

double nowNs() { return 1000 * zovbench::nowMicroseconds(); }

volatile uint32_t gSink;

template <class F>
double nsPerCall(F call, int calls) {
    const double start = nowNs();
    uint32_t sum = 0;
    for (int i = 0; i < calls; ++i) sum += call();
    const double elapsed = nowNs() - start;
    gSink = sum;
    return elapsed / calls;
}

using zovbench::median;

}  // namespace

int main() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dll(path, n);
    dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"zovservices.dll";
    HMODULE module = LoadLibraryW(dll.c_str());
    if (!module) {
        std::fprintf(stderr, "zovservices.dll not found beside the benchmark\n");
        return 1;
    }
    // volatile: the compiler may not see through the pointer and inline the call.
    GetTypeID volatile direct =
        reinterpret_cast<GetTypeID>(reinterpret_cast<void*>(GetProcAddress(module, "C_ZOVGetTypeID")));
    if (ZOVGetTypeID(nullptr) != 0xFFFFFFFFu) {  // builds the loader and caches the symbol
        std::fprintf(stderr, "the stub did not reach the export\n");
        return 1;
    }
    // A cache as full as the library's exports make it, as in a host that
    // has called them all.
    size_t cached = 0;
#define ZOV_CACHE(name)                                                                  \
    if (GetProcAddress(module, #name)) {                                                 \
        cached += ServiceLoader::lookup(ServiceLoader::baseServicesLibraryName, #name) != nullptr; \
    }
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing) ZOV_CACHE(name)
#define ZOV_VFN(family, name, params, args, nullKind) ZOV_CACHE(name)
#define ZOV_VARIADIC(family, name, params) ZOV_CACHE(name)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN
#undef ZOV_CACHE
    constexpr int kRounds = 41;
    constexpr int kCalls = 200000;
    std::vector<double> directNs, stubNs;
    for (int round = 0; round < kRounds; ++round) {
        // Side by side in each round, so that a noisy neighbour hits both.
        directNs.push_back(nsPerCall([&] { return direct(nullptr); }, kCalls));
        stubNs.push_back(nsPerCall([] { return ZOVGetTypeID(nullptr); }, kCalls));
    }
    const double d = median(directNs);
    const double s = median(stubNs);
    std::printf("direct call through a function pointer: %.1f ns (median of %d rounds of %d calls)\n", d, kRounds,
                kCalls);
    std::printf("stub call, symbol cached by the loader:  %.1f ns\n", s);
    std::printf("ratio stub / direct: %.1fx (%zu of the library's exports in the loader's cache)\n", s / d, cached);
    FreeLibrary(module);
    return 0;
}
