// The process-wide registry of dynamic libraries: finds a library by file
// name on a list of search folders, records where, opens it on the first
// symbol lookup, resolves functions by name and keeps what it resolved per
// library, and closes everything when it is torn down.
//
// Thread safety. One re-entrant lock guards the process pointer and every
// table; each operation holds it throughout, so host threads and the NLX
// worker may use the loader at once. The loader never calls out of the
// library while it holds the lock: its own log lines are queued and delivered
// once the outermost operation on the thread has let the lock go. A delivered
// line may tear the loader down (the logging service that carries it may be
// the one whose destruction does it); a teardown that happens while the same
// thread is still inside an operation of that loader is finished when that
// operation returns, so the loader stays usable until then.
//
// Using it from the rest of the library. A pointer that instance() answered
// may be destroyed by a teardown on another thread at any time after the
// call. Reach the loader through withInstance() or lookup(), which hold it
// for the call, and never through a pointer kept from earlier.
#pragma once
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Orders names byte by byte (unsigned), case-sensitive, as std::string
// does; looks up by std::string_view without building a std::string. Every
// client stub call makes two such lookups, and the exports' names share long
// prefixes, so the bytes are compared eight at a time, inline.
struct ZOVNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        const size_t common = a.size() < b.size() ? a.size() : b.size();
        const char* x = a.data();
        const char* y = b.data();
        size_t i = 0;
        for (; i + 8 <= common; i += 8) {
            uint64_t p, q;
            std::memcpy(&p, x + i, 8);
            std::memcpy(&q, y + i, 8);
            // Little-endian words: swapped, the first differing byte decides.
            if (p != q) return __builtin_bswap64(p) < __builtin_bswap64(q);
        }
        for (; i < common; ++i) {
            if (x[i] != y[i]) return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]);
        }
        return a.size() < b.size();
    }
};

class ServiceLoader {
public:
    // The address of a resolved function; cast it to the function's own type.
    using SymbolAddress = void (*)();

    // The library's own file, whose exports the client stubs call by name.
    static constexpr std::string_view baseServicesLibraryName = "zovservices.dll";

    struct LibraryRecord {
        std::string directory;  // the search folder where the library was found
        std::string path;       // the resolved full path of its file (UTF-8)
        HMODULE module = nullptr;  // NULL until opened and after closing
        std::map<std::string, SymbolAddress, ZOVNameLess> symbols;  // found addresses only
        uint8_t refCount = 0;   // successful addLibrary calls; sticks at 255
    };

    // The process loader, created (search folders, then the search for the
    // base services library) on the first call. See the note above on how
    // long the answer may be used.
    static ServiceLoader* instance();
    // Closes every open library in the order of their names and frees the
    // process loader; the next instance() builds a fresh one.
    static void destroyInstance();

    // Runs f(ServiceLoader&) on the process loader while holding it; answers
    // what f answers. Lines that the loader writes meanwhile are delivered
    // after f has returned.
    template <class F>
    static decltype(auto) withInstance(F&& f) {
        Access access;
        return std::forward<F>(f)(*access.loader());
    }

    // instance() and getSymbol() as one held step: what the client stubs and
    // the wrappers of outside libraries call before each call.
    static SymbolAddress lookup(std::string_view library, std::string_view symbol);

    // Calls of the platform's symbol lookup since the process started (the
    // cache is meant to keep this low; tests watch it).
    static uint64_t platformSymbolLookups();

    // How a loader line bound for the logging service is delivered: the
    // client stub of C_ZOVLogv with no logging service. Tests replace it;
    // passing NULL restores the stub. Answers the previous delivery.
    using LoggingDelivery = void (*)(int32_t level, const char* argsFormat, const char* format, va_list arguments);
    static LoggingDelivery replaceLoggingDelivery(LoggingDelivery delivery);

    // A loader whose one search folder is the folder of the library's own
    // file, with no libraries. The library has one, made by instance(); tests
    // make their own to look at the tables.
    ServiceLoader();
    // Closes every open library, in the order of their names.
    ~ServiceLoader();
    ServiceLoader(const ServiceLoader&) = delete;
    ServiceLoader& operator=(const ServiceLoader&) = delete;

    // true: the library is known (found now, or entered before). The key is
    // `name`, also when the file was found under `alternative`.
    bool addLibrary(std::string_view name, std::string_view alternative);
    // true: the library is open.
    bool loadLibrary(std::string_view name);
    // The function's address, or NULL. Opens the library on first use.
    SymbolAddress getSymbol(std::string_view library, std::string_view symbol);
    // One holder fewer; the library is closed when none is left.
    void removeLibraryReference(std::string_view name);
    bool libraryDirectory(std::string_view name, std::string& directory) const;
    bool libraryPath(std::string_view name, std::string& path) const;
    // Adds a folder to search after the ones known (resolved; once only).
    void addSearchPath(const std::string& directory);
    // The folder of the library's own file; the current folder is never searched.
    void addDefaultSearchPaths();
    bool addBaseServicesLibrary();
    void enableLoggingService();
    bool openLibrary(LibraryRecord& record);
    void closeLibrary(LibraryRecord& record);
    // One line under the category "ServiceLoader". The loader's lines carry
    // at most two text arguments, which are copied, since a line may be
    // delivered after the caller's strings are gone.
    void log(int32_t level, const char* argsFormat, const char* format, std::string_view first = {},
             std::string_view second = {}) noexcept;

    // Copies of the state, for tests and diagnostics.
    std::vector<std::string> searchPathList() const;
    bool findRecord(std::string_view name, LibraryRecord& record) const;
    bool isBaseServicesFound() const;
    bool isUsingLoggingService() const;

private:
    // Holds the loader lock for a scope. The outermost hold on a thread
    // finishes deferred teardowns and, after letting the lock go, delivers
    // the queued lines.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    // A hold together with the process loader, created when missing.
    class Access {
    public:
        Access();
        ServiceLoader* loader() const { return loader_; }

    private:
        Hold hold_;
        ServiceLoader* loader_;
    };
    friend class Hold;

    static ServiceLoader* instanceHeld();
    SymbolAddress getSymbolHeld(std::string_view library, std::string_view symbol);
    bool enterIfPresent(std::string_view name, const std::string& directory, const std::string& candidate);
    bool copyRecordText(std::string_view name, std::string LibraryRecord::*field, std::string& out) const;

    std::map<std::string, LibraryRecord, ZOVNameLess> libraries;
    std::vector<std::string> searchPaths;
    bool baseServicesFound = false;
    bool useLoggingService = false;
    // Set while the destructor runs: its lines go to the debugger output,
    // never to the logging service, which would build a new loader.
    bool tearingDown = false;
};
