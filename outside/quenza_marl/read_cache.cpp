#include "read_cache.h"

#include <atomic>

#include "sqlite3.h"

namespace marl {
namespace {

// The index's pages as the engine maps them; the header lies in the first.
constexpr int kIndexPageSize = 32768;
constexpr size_t kHeaderSize = sizeof(ReadCache::Header::bytes);
// Where the header says it has been initialised (1).
constexpr size_t kIsInitOffset = 12;
// Bounds on what one connection keeps.
constexpr size_t kMaxEntries = 256;
constexpr size_t kMaxValueSize = 4096;

}  // namespace

void ReadCache::attach(sqlite3* db) {
    if (index_) return;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file) return;
    const sqlite3_io_methods* methods = file->pMethods;
    if (!methods || methods->iVersion < 2 || !methods->xShmMap) return;
    volatile void* page = nullptr;
    // The page exists once the connection has read in WAL mode; 0: never make it.
    if (methods->xShmMap(file, 0, kIndexPageSize, 0, &page) != SQLITE_OK || !page) return;
    index_ = static_cast<const volatile unsigned char*>(page);
}

bool ReadCache::header(Header& out) const {
    if (!index_) return false;
    Header second;
    // The reverse of the writer's order, with barriers between: equal copies
    // were not torn by a commit.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    std::memcpy(out.bytes, const_cast<const unsigned char*>(index_), kHeaderSize);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    std::memcpy(second.bytes, const_cast<const unsigned char*>(index_ + kHeaderSize), kHeaderSize);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return out == second && out.bytes[kIsInitOffset] == 1;
}

std::string ReadCache::entryName(const char* subdomain, const char* key) {
    // Neither name holds a zero byte, so the pair is unambiguous.
    std::string name(subdomain);
    name.push_back('\0');
    name += key;
    return name;
}

void ReadCache::settle(const Header& now) {
    if (valid_ && header_ == now) return;
    entries_.clear();
    header_ = now;
    valid_ = true;
}

bool ReadCache::lookup(const Header& now, const char* subdomain, const char* key, bool& found,
                       std::string& value) {
    settle(now);
    auto it = entries_.find(entryName(subdomain, key));
    if (it == entries_.end()) return false;
    found = it->second.found;
    if (found) value = it->second.value;
    return true;
}

void ReadCache::remember(const Header& before, const char* subdomain, const char* key, bool found,
                         const std::string& value) {
    Header after;
    if (!header(after) || !(after == before) || value.size() > kMaxValueSize) return;
    settle(after);
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[entryName(subdomain, key)] = Entry{found, found ? value : std::string()};
}

}  // namespace marl
