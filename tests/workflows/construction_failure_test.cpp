// A service whose construction fails part way (here: memory that
// cannot be had at one allocation after another) gives back every reference
// it took before the exception reaches the caller. Allocations of this
// executable fail on request; the library's own DLL keeps its own heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "config/configuration_service.h"
#include "database/nlx_service.h"
#include "runtime/logging/logging_service.h"
#include "runtime/ref_object.h"
#include "support/temp_folder.h"
#include "workflows/eula_service.h"
#include "workflows/jux_service.h"
#include "workflows/registration_service.h"
#include "workflows/ui_switch_service.h"

namespace {

// 0: every allocation succeeds; n > 0: the n-th allocation from now throws.
std::atomic<long> allocationsBeforeFailure{0};

void* allocate(std::size_t size) {
    long left = allocationsBeforeFailure.load();
    while (left > 0 && !allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 1) throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

struct CountProbe : ZOVRefObject {
    static int32_t of(const ZOVRefObject* object) { return (object->*(&CountProbe::referenceCount))(); }
};

struct Construction {
    const char* name;
    std::function<ZOVRefObject*()> make;
};

TEST(WorkflowConstruction, AFailureAtAnyAllocationGivesBackTheDefaultLoggingService) {
    const Construction constructions[] = {
        {"UI switch", [] { return new _ZOVUISwitchService(); }},
        {"update notifications", [] { return new _ZOVJUXService(); }},
        {"EULA", [] { return new _EULAService(); }},
        {"registration", [] { return new _ZOVRegistrationService(); }},
    };
    // Held by the test throughout, so that the count tells the services'
    // references apart. The NLX service that the EULA service takes exists
    // already, so only the workflow services' own steps are made to fail.
    _ZOVLoggingService* logging = _ZOVLoggingService::createWithID(nullptr);
    _ZOVNLXService* nlx = _ZOVNLXService::create();
    for (const Construction& c : constructions) {
        SCOPED_TRACE(c.name);
        const int32_t held = CountProbe::of(logging);
        for (long failAt = 1;; ++failAt) {
            ZOVRefObject* made = nullptr;
            allocationsBeforeFailure = failAt;
            try {
                made = c.make();
            } catch (const std::bad_alloc&) {
            }
            allocationsBeforeFailure = 0;
            if (made) {
                made->release();
                EXPECT_EQ(CountProbe::of(logging), held);
                break;
            }
            EXPECT_EQ(CountProbe::of(logging), held) << "construction failed at allocation " << failAt;
            EXPECT_EQ(CountProbe::of(nlx), 1) << "construction failed at allocation " << failAt;
            ASSERT_LT(failAt, 10000);
        }
    }
    nlx->release();
    logging->release();
}

TEST(WorkflowConstruction, AFailureAtAnyAllocationOfTheNLXServiceGivesBackTheDefaultLoggingService) {
    _ZOVLoggingService* logging = _ZOVLoggingService::createWithID(nullptr);
    const int32_t held = CountProbe::of(logging);
    for (long failAt = 1;; ++failAt) {
        _ZOVNLXService* made = nullptr;
        allocationsBeforeFailure = failAt;
        try {
            made = _ZOVNLXService::create();
        } catch (const std::bad_alloc&) {
        }
        allocationsBeforeFailure = 0;
        if (made) {
            EXPECT_EQ(CountProbe::of(made), 1) << "a failed creation left a service behind";
            made->release();
            EXPECT_EQ(CountProbe::of(logging), held);
            break;
        }
        EXPECT_EQ(CountProbe::of(logging), held) << "creation failed at allocation " << failAt;
        ASSERT_LT(failAt, 10000);
    }
    logging->release();
}

// The configuration service takes the default logging service and the NLX
// service first, then reads its file and loads its codes: a failure anywhere
// in between gives both back, and the half-made service is gone.
TEST(WorkflowConstruction, AFailureAtAnyAllocationOfAConfigurationServiceGivesBackWhatItTook) {
    zovtest::TempFolder folder;
    zovtest::ScopedEnv master("QUENZA_MARL_MASTER_DIR", folder.path().c_str());
    zovtest::ScopedEnv cache("QUENZA_MARL_CACHE_DIR", folder.path().c_str());
    folder.write("app.xml", "<Configuration><Payload quenzaCode=\"APP\"><Data key=\"k\">v</Data></Payload>"
                            "</Configuration>");
    const std::string path = folder.file("app.xml");
    _ZOVLoggingService* logging = _ZOVLoggingService::createWithID(nullptr);
    _ZOVNLXService* nlx = _ZOVNLXService::create();
    const int32_t held = CountProbe::of(logging);
    long failAt = 1;
    _ZOVConfigurationService* made = nullptr;
    for (; !made && failAt < 10000; ++failAt) {
        allocationsBeforeFailure = failAt;
        try {
            made = _ZOVConfigurationService::create(path.c_str());
        } catch (const std::bad_alloc&) {
            allocationsBeforeFailure = 0;
            EXPECT_EQ(CountProbe::of(logging), held) << "creation failed at allocation " << failAt;
            EXPECT_EQ(CountProbe::of(nlx), 1) << "creation failed at allocation " << failAt;
        }
        allocationsBeforeFailure = 0;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->appPayloadCode(), "APP");
    made->release();
    EXPECT_EQ(CountProbe::of(logging), held);
    EXPECT_EQ(CountProbe::of(nlx), 1);
    nlx->release();
    logging->release();
}

}  // namespace
