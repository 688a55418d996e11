// The threaded service's hand-off seen from inside: refused requests, codes
// the worker does not know, a worker that could not be started, and an
// allocation that fails on the worker.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "database/threaded_nlx_service.h"

namespace {
// When set to a thread id: the next allocation made on any other thread fails.
std::atomic<DWORD> failNextAllocationOffThread{0};
}  // namespace

void* operator new(std::size_t size) {
    DWORD armedBy = failNextAllocationOffThread.load();
    if (armedBy != 0 && GetCurrentThreadId() != armedBy &&
        failNextAllocationOffThread.compare_exchange_strong(armedBy, 0)) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// These replacements pair malloc with free themselves; the compiler, seeing a
// new-expression's memory reach free, would call it a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

class Threaded : public _ZOVThreadedNLXService {
public:
    explicit Threaded(ThreadStarter starter = nullptr) : _ZOVThreadedNLXService(starter) {}
    using _ZOVThreadedNLXService::shutdownRequested;
};

NLXOperation record(uint32_t code, ZOVStatus preset = 0) {
    NLXOperation operation{};
    operation.opCode = code;
    operation.result = preset;
    return operation;
}

TEST(NlxWorker, RequestsDuringAShutdownAreRefused) {
    auto* service = new Threaded();
    EXPECT_EQ(service->beginTransaction(), ZOV_OK) << "waits for the worker to start, then runs";
    Threaded::shutdownRequested = 1;
    EXPECT_EQ(service->endTransaction(), ZOV_ERR_OPERATION_FAILED);
    NLXOperation operation = record(NLX_OP_BEGIN_TRANSACTION);
    service->submit(&operation);
    EXPECT_EQ(operation.result, ZOV_ERR_OPERATION_FAILED);
    Threaded::shutdownRequested = 0;
    EXPECT_EQ(service->endTransaction(), ZOV_OK);
    service->submit(nullptr);  // logged and ignored
    EXPECT_EQ(service->endTransaction(), ZOV_OK);
    service->release();
    EXPECT_EQ(Threaded::shutdownRequested.load(), 0) << "cleared once the worker has ended";
}

TEST(NlxWorker, UnknownCodesRunNothingAndKeepTheirResult) {
    auto* service = new Threaded();
    for (uint32_t code : {29u, 32u, 40u, 0xFFFFFFFFu}) {
        for (ZOVStatus preset : {ZOVStatus(0), ZOVStatus(5)}) {
            NLXOperation operation = record(code, preset);
            service->submit(&operation);
            EXPECT_EQ(operation.result, preset) << "code " << code;
        }
    }
    EXPECT_EQ(service->beginTransaction(), ZOV_OK) << "the worker goes on";
    service->release();
}

TEST(NlxWorker, WithoutAWorkerEveryRequestIsRefused) {
    auto* service = new Threaded([](void (*)(void*), void*) { return false; });
    EXPECT_EQ(service->beginTransaction(), ZOV_ERR_OPERATION_FAILED);
    std::string value;
    EXPECT_EQ(service->valueForKeyInSubDomain(value, "k", "S", true), ZOV_ERR_OPERATION_FAILED);
    service->release();  // returns: no worker to wait for
}

TEST(NlxWorker, AnExceptionOnTheWorkerAnswersTheCallerAndTheWorkerGoesOn) {
    auto* service = new Threaded();
    EXPECT_EQ(service->beginTransaction(), ZOV_OK) << "the worker has started";
    // Joining this key and property is the worker's first allocation.
    const std::string key(40, 'k'), property(40, 'p');
    std::string value = "untouched";
    failNextAllocationOffThread = GetCurrentThreadId();
    EXPECT_EQ(service->valueForKeyWithPropertyInSubDomain(value, key, property, "S", true), ZOV_ERR_UNKNOWN);
    EXPECT_EQ(failNextAllocationOffThread.load(), 0u) << "the allocation failed on the worker";
    EXPECT_EQ(value, "untouched");
    EXPECT_EQ(service->endTransaction(), ZOV_OK) << "the worker takes the next request";
    service->release();
}

}  // namespace
