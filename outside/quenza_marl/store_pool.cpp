#include "store_pool.h"

#include "quenza_marl.h"
#include "store_location.h"

namespace marl {
namespace {

// Enough for the host threads of one process that use a store at once.
constexpr size_t kMaxIdle = 16;

}  // namespace

StorePool::StorePool(std::wstring path) : path_(std::move(path)), utf8Path_(toUtf8(path_)) {}

int32_t StorePool::acquire(bool mustExist, std::unique_ptr<Connection>& out) {
    bool heldOpen;
    {
        ExclusiveGuard guard(lock_);
        if (!idle_.empty()) {
            out = std::move(idle_.back());
            idle_.pop_back();
            return MARL_OK;
        }
        heldOpen = live_ > 0;
    }
    // A file this process holds open cannot have been deleted (the engine
    // opens it without delete sharing), so only a first open looks at the disk.
    if (!heldOpen) {
        if (mustExist && !fileExists(path_)) return MARL_ERR_NOT_FOUND;
        if (!mustExist) {
            int32_t raw = makeParentFolders(path_);
            if (raw != MARL_OK) return raw;
        }
    }
    // A file marked read-only is opened for reading only, so that its writes
    // answer 11 also where the account could write it regardless.
    const Connection::Intent intent{!mustExist, fileIsReadOnly(path_)};
    std::unique_ptr<Connection> connection;
    int32_t raw = Connection::open(utf8Path_, intent, connection);
    if (raw != MARL_OK) {
        return mustExist && !fileExists(path_) ? MARL_ERR_NOT_FOUND : raw;
    }
    ExclusiveGuard guard(lock_);
    ++live_;
    out = std::move(connection);
    return MARL_OK;
}

void StorePool::release(std::unique_ptr<Connection> connection) {
    if (!connection) return;
    {
        ExclusiveGuard guard(lock_);
        if (connection->reusable() && idle_.size() < kMaxIdle) {
            idle_.push_back(std::move(connection));
            return;
        }
        --live_;
    }
    connection.reset();  // closed outside the lock
}

std::shared_ptr<StorePool> StorePools::forPath(const std::wstring& path) {
    {
        SharedGuard guard(lock_);
        auto it = pools_.find(path);
        if (it != pools_.end()) return it->second;
    }
    ExclusiveGuard guard(lock_);
    auto& pool = pools_[path];
    if (!pool) pool = std::make_shared<StorePool>(path);
    return pool;
}

}  // namespace marl
