// The process error number: where a service that fails in a way its own
// result cannot express leaves a code for the host to read afterwards. One
// object per process, created on first use and kept to the end of the process.
#pragma once
#include <atomic>
#include <cstdint>

#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVErrnoService : public _ZOVService {
public:
    // The singleton, retained once for the caller; NULL only when its first
    // creation runs out of memory (a later call tries again).
    static _ZOVErrnoService* create();

    static uint32_t typeID() { return zov_type_ids::errnoService; }
    uint32_t getTypeID() const override { return typeID(); }
    ~_ZOVErrnoService() override;

    // One value shared by all threads; the last writer wins.
    uint32_t getErrno() const { return errorNumber.load(std::memory_order_relaxed); }
    void setErrno(uint32_t value) { errorNumber.store(value, std::memory_order_relaxed); }

private:
    _ZOVErrnoService() = default;

    std::atomic<uint32_t> errorNumber{0};
};
