#include "runtime/loader/service_loader.h"

#include <zovservices.h>

#include <atomic>
#include <memory>

#include "runtime/files.h"
#include "runtime/folders.h"
#include "runtime/loader/client_stubs.h"
#include "runtime/loader/dynamic_library.h"
#include "runtime/lock.h"
#include "runtime/logging/log_line.h"

// va_list carries a calling-convention attribute that a template argument
// drops; on x64 the type is a plain pointer either way.
#pragma GCC diagnostic ignored "-Wignored-attributes"

namespace {

constexpr char kCategory[] = "ServiceLoader";
constexpr uint8_t kMaxLibraryReferences = 255;

// A loader line waiting for the lock to be let go. The formats are the
// loader's own literals; the arguments are copies.
struct PendingLine {
    int32_t level;
    const char* argsFormat;
    const char* format;
    std::string first;
    std::string second;
    bool toLoggingService;  // else the debugger output
};

// Everything the lock guards besides the loader's own tables. Made on first
// use and never destroyed, so that a service released by a static destructor
// at unload still finds a working lock.
struct LoaderState {
    ZOVLock lock;
    std::unique_ptr<ServiceLoader> current;
    int depth = 0;  // how often the holder has taken the lock
    std::vector<PendingLine> pending;
    // Torn down while their holder was still inside one of their operations.
    std::vector<std::unique_ptr<ServiceLoader>> doomed;
};

LoaderState& loaderState() {
    static LoaderState* const state = new LoaderState();
    return *state;
}

std::atomic<uint64_t> gPlatformLookups{0};

void deliverThroughStub(int32_t level, const char* argsFormat, const char* format, va_list arguments) {
    ZOVLogv(nullptr, kCategory, level, argsFormat, format, arguments);
}
std::atomic<ServiceLoader::LoggingDelivery> gDelivery{&deliverThroughStub};

// Set while this thread hands one of the loader's lines to the logging
// service: a line raised meanwhile goes to the debugger output, so that
// delivering a line never needs another one delivered first.
thread_local bool tDelivering = false;

void deliverToLoggingService(int32_t level, const char* argsFormat, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    gDelivery.load()(level, argsFormat, format, arguments);
    va_end(arguments);
}

class DeliveringScope {
public:
    DeliveringScope() : outer_(tDelivering) { tDelivering = true; }
    ~DeliveringScope() { tDelivering = outer_; }
    DeliveringScope(const DeliveringScope&) = delete;
    DeliveringScope& operator=(const DeliveringScope&) = delete;

private:
    bool outer_;
};

void deliver(const std::vector<PendingLine>& lines) noexcept {
    for (const PendingLine& line : lines) {
        try {
            if (line.toLoggingService) {
                DeliveringScope scope;
                deliverToLoggingService(line.level, line.argsFormat, line.format, line.first.c_str(),
                                        line.second.c_str());
            } else {
                debugPrint(kCategory, line.format, line.first.c_str(), line.second.c_str());
            }
        } catch (...) {
            // A line that cannot be delivered is lost; the operation stands.
        }
    }
}

}  // namespace

// --- Holding the loader --------------------------------------------------------

ServiceLoader::Hold::Hold() {
    LoaderState& s = loaderState();
    s.lock.lock();
    ++s.depth;
}

ServiceLoader::Hold::~Hold() {
    LoaderState& s = loaderState();
    std::vector<PendingLine> lines;
    if (s.depth == 1) {
        // Teardowns deferred while this thread was inside those loaders.
        while (!s.doomed.empty()) {
            std::unique_ptr<ServiceLoader> loader = std::move(s.doomed.back());
            s.doomed.pop_back();
            loader.reset();
        }
        lines.swap(s.pending);
    }
    --s.depth;
    s.lock.unlock();
    if (!lines.empty()) deliver(lines);
}

ServiceLoader::Access::Access() : loader_(instanceHeld()) {}

// --- The process loader --------------------------------------------------------

ServiceLoader* ServiceLoader::instanceHeld() {
    LoaderState& s = loaderState();
    if (s.current) return s.current.get();
    // Stored before the search for the base services library, so that the
    // lines of that search, delivered through a client stub, find it.
    s.current = std::make_unique<ServiceLoader>();
    ServiceLoader* loader = s.current.get();
    if (loader->addBaseServicesLibrary()) {
        loader->enableLoggingService();
    } else {
        loader->log(1, ZOV_LOG_ALWAYS_CLEAR, "ERROR: base services library failed to load");
    }
    return loader;
}

ServiceLoader* ServiceLoader::instance() {
    Access access;
    return access.loader();
}

void ServiceLoader::destroyInstance() {
    Hold hold;
    LoaderState& s = loaderState();
    std::unique_ptr<ServiceLoader> loader = std::move(s.current);
    if (!loader) return;
    // Taken more than once: this thread is inside an operation of some loader
    // further up its stack, maybe this one. Finish when it returns.
    if (s.depth > 1) s.doomed.push_back(std::move(loader));
}

ServiceLoader::SymbolAddress ServiceLoader::lookup(std::string_view library, std::string_view symbol) {
    Access access;
    return access.loader()->getSymbolHeld(library, symbol);
}

uint64_t ServiceLoader::platformSymbolLookups() { return gPlatformLookups.load(); }

ServiceLoader::LoggingDelivery ServiceLoader::replaceLoggingDelivery(LoggingDelivery delivery) {
    return gDelivery.exchange(delivery ? delivery : &deliverThroughStub);
}

// --- One loader ----------------------------------------------------------------

ServiceLoader::ServiceLoader() { addDefaultSearchPaths(); }

ServiceLoader::~ServiceLoader() {
    Hold hold;
    tearingDown = true;
    for (auto& entry : libraries) closeLibrary(entry.second);
}

void ServiceLoader::addDefaultSearchPaths() {
    Hold hold;
    char ownFolder[zovPathBufferSize];
    // Only the folder of the library's own file: a library missing from the
    // install must not be taken from whatever folder the host was started in.
    if (moduleDirectory(ownFolder)) addSearchPath(ownFolder);
}

void ServiceLoader::addSearchPath(const std::string& directory) {
    Hold hold;
    char resolved[zovPathBufferSize];
    if (!realPathUtf8(directory.c_str(), resolved)) return;
    for (const std::string& known : searchPaths) {
        if (known == resolved) return;
    }
    log(4, "%s", "adding search path: %s", resolved);
    searchPaths.emplace_back(resolved);
}

bool ServiceLoader::addBaseServicesLibrary() {
    Hold hold;
    if (!baseServicesFound) baseServicesFound = addLibrary(baseServicesLibraryName, {});
    return baseServicesFound;
}

void ServiceLoader::enableLoggingService() {
    Hold hold;
    useLoggingService = true;
    log(5, nullptr, "using logging service now");
}

bool ServiceLoader::enterIfPresent(std::string_view name, const std::string& directory,
                                   const std::string& candidate) {
    if (!pathExists(candidate.c_str())) return false;
    char resolved[zovPathBufferSize];
    if (!realPathUtf8(candidate.c_str(), resolved)) {
        log(2, "%s", "Found library %s but could not resolve the path", candidate);
        return false;
    }
    log(5, "%s", "Found library %s", resolved);
    LibraryRecord record;
    record.directory = directory;
    record.path = resolved;
    record.refCount = 1;
    libraries.emplace(std::string(name), std::move(record));
    return true;
}

bool ServiceLoader::addLibrary(std::string_view name, std::string_view alternative) {
    Hold hold;
    auto known = libraries.find(name);
    if (known != libraries.end()) {
        // Past 255 the count no longer tells how many holders there are, so
        // it stays there and the library stays open until the teardown.
        if (known->second.refCount < kMaxLibraryReferences) ++known->second.refCount;
        return true;
    }
    for (const std::string& directory : searchPaths) {
        std::string candidate = directory + "\\";
        candidate += name;
        log(5, "%s", "looking for library %s", candidate);
        if (enterIfPresent(name, directory, candidate)) return true;
        if (alternative.empty()) continue;
        candidate = directory + "\\";
        candidate += alternative;
        if (enterIfPresent(name, directory, candidate)) return true;
    }
    if (alternative.empty()) {
        log(3, ZOV_LOG_ALWAYS_CLEAR, "Failed to find %s", name);
    } else {
        log(3, ZOV_LOG_ALWAYS_CLEAR, "Failed to find %s (or %s)", name, alternative);
    }
    return false;
}

bool ServiceLoader::loadLibrary(std::string_view name) {
    Hold hold;
    auto known = libraries.find(name);
    if (known == libraries.end()) {
        log(5, "%s", "Attempted to load library %s without adding it to the loader", name);
        return false;
    }
    return openLibrary(known->second);
}

bool ServiceLoader::openLibrary(LibraryRecord& record) {
    Hold hold;
    if (record.module) return true;
    char resolved[zovPathBufferSize];
    if (!realPathUtf8(record.path.c_str(), resolved)) return false;
    record.module = openLibraryFile(resolved);
    if (record.module) return true;
    log(2, "%s", "Failed to open library %s", record.path);
    return false;
}

void ServiceLoader::closeLibrary(LibraryRecord& record) {
    Hold hold;
    if (!record.module) return;
    if (closeLibraryFile(record.module)) {
        record.module = nullptr;
        record.symbols.clear();
    } else {
        log(2, "%s", "Failed to close library %s", record.path);
    }
}

ServiceLoader::SymbolAddress ServiceLoader::getSymbol(std::string_view library, std::string_view symbol) {
    Hold hold;
    return getSymbolHeld(library, symbol);
}

ServiceLoader::SymbolAddress ServiceLoader::getSymbolHeld(std::string_view library, std::string_view symbol) {
    auto known = libraries.find(library);
    if (known == libraries.end()) {
        log(5, "%s %s",
            "Symbol %s can't be found in library %s because the library has not been added to the loader", symbol,
            library);
        return nullptr;
    }
    LibraryRecord& record = known->second;
    if (!record.module && !openLibrary(record)) return nullptr;
    auto cached = record.symbols.find(symbol);
    if (cached != record.symbols.end()) return cached->second;
    std::string name(symbol);  // the platform wants it zero-terminated
    ++gPlatformLookups;
    SymbolAddress address = libraryFunction(record.module, name.c_str());
    if (address) {
        record.symbols.emplace(std::move(name), address);
        return address;
    }
    log(2, "%s %s", "Unable to locate symbol %s in %s", symbol, library);
    return nullptr;
}

void ServiceLoader::removeLibraryReference(std::string_view name) {
    Hold hold;
    auto known = libraries.find(name);
    if (known == libraries.end()) return;
    LibraryRecord& record = known->second;
    log(3, "%s", "Removing reference to library %s", name);
    if (record.refCount == kMaxLibraryReferences || record.refCount == 0) return;
    if (--record.refCount != 0) return;
    log(3, "%s", "Unloading library %s", name);
    closeLibrary(record);
}

bool ServiceLoader::libraryDirectory(std::string_view name, std::string& directory) const {
    return copyRecordText(name, &LibraryRecord::directory, directory);
}

bool ServiceLoader::libraryPath(std::string_view name, std::string& path) const {
    return copyRecordText(name, &LibraryRecord::path, path);
}

bool ServiceLoader::copyRecordText(std::string_view name, std::string LibraryRecord::*field, std::string& out) const {
    Hold hold;
    auto known = libraries.find(name);
    if (known == libraries.end()) return false;
    out = known->second.*field;
    return true;
}

void ServiceLoader::log(int32_t level, const char* argsFormat, const char* format, std::string_view first,
                        std::string_view second) noexcept {
    try {
        Hold hold;
        const bool toLoggingService = useLoggingService && !tearingDown && !tDelivering;
        // Without the logging service only the levels 1 to 3 are written.
        if (!toLoggingService && (level < 1 || level > 3)) return;
        loaderState().pending.push_back(
            PendingLine{level, argsFormat, format, std::string(first), std::string(second), toLoggingService});
    } catch (...) {
        // Out of memory: the line is lost, the operation goes on.
    }
}

// --- Copies for tests ----------------------------------------------------------

std::vector<std::string> ServiceLoader::searchPathList() const {
    Hold hold;
    return searchPaths;
}

bool ServiceLoader::findRecord(std::string_view name, LibraryRecord& record) const {
    Hold hold;
    auto known = libraries.find(name);
    if (known == libraries.end()) return false;
    record = known->second;
    return true;
}

bool ServiceLoader::isBaseServicesFound() const {
    Hold hold;
    return baseServicesFound;
}

bool ServiceLoader::isUsingLoggingService() const {
    Hold hold;
    return useLoggingService;
}
