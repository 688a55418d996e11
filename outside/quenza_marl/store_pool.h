// The open connections of one store file, kept for reuse. Under Wine every
// open of a store costs file-lock server calls (about 1 ms) and, while another
// handle keeps the file open, leaks a server descriptor per close, so sessions
// borrow pooled connections instead of opening their own.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "connection.h"
#include "win_sync.h"

namespace marl {

class StorePool {
public:
    explicit StorePool(std::wstring path);
    StorePool(const StorePool&) = delete;
    StorePool& operator=(const StorePool&) = delete;

    // A connection for a new session: an idle one, else a new one. With
    // mustExist a missing file answers 8 instead of being created (with its
    // folders). A raw result; `out` is set on success only.
    int32_t acquire(bool mustExist, std::unique_ptr<Connection>& out);

    // Takes a session's connection back; one that is damaged, or beyond the
    // number kept idle, is closed.
    void release(std::unique_ptr<Connection> connection);

private:
    const std::wstring path_;
    const std::string utf8Path_;
    RwLock lock_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t live_ = 0;  // idle plus lent out: while not 0 the file is held open
};

// The pools of the process, one per store file.
class StorePools {
public:
    std::shared_ptr<StorePool> forPath(const std::wstring& path);

private:
    RwLock lock_;
    std::map<std::wstring, std::shared_ptr<StorePool>> pools_;
};

}  // namespace marl
