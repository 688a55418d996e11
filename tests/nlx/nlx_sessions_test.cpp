// The service seen from inside on the real database library: how long a
// session that a transaction keeps lives when the transaction ends while an
// operation on another thread still uses it, and a listing whose list is
// replaced rather than added to.
#include <gtest/gtest.h>

#include "database/nlx_service.h"
#include "runtime/loader/service_loader.h"
#include "support/temp_folder.h"

namespace {

// Closes a handle straight through the library: 9 when it was closed already.
int32_t closeInLibrary(NLXSession session) {
    auto close = reinterpret_cast<nlxCloseSessionFn>(ServiceLoader::lookup("quenza_marl.dll", "nlxCloseSession"));
    return close ? close(session) : -1;
}

TEST(NlxKeptSessions, AnEndedTransactionsSessionServesOnlyTheOperationsStillUsingIt) {
    zovtest::TempFolder folder;
    zovtest::ScopedEnv cacheDir("QUENZA_MARL_CACHE_DIR", folder.path().c_str());
    auto* service = new _ZOVNLXService();
    ASSERT_EQ(service->beginTransaction(), ZOV_OK);
    // An operation that began inside the transaction and is still running
    // when another thread ends it.
    NLXSession running = service->openCacheSession();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(service->endTransaction(), ZOV_OK);

    // Operations begun after the transaction each have a session of their
    // own, as outside any transaction: the one that the transaction kept
    // (and every value it handed out) goes with its last user.
    NLXSession later = service->openCacheSession();
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later, running);
    NLXSession laterCopy = later, runningCopy = running;
    EXPECT_EQ(service->closeSession(later), 0);
    EXPECT_EQ(closeInLibrary(laterCopy), 9) << "closed by its own operation";
    EXPECT_EQ(service->closeSession(running), 0);
    EXPECT_EQ(closeInLibrary(runningCopy), 9) << "closed by its last user";

    NLXSession next = service->openCacheSession();
    EXPECT_NE(next, runningCopy);
    EXPECT_EQ(service->closeSession(next), 0);
    service->release();
}

TEST(NlxPrimarySubDomains, TheListHoldsOnlyTheListingAfterwards) {
    zovtest::TempFolder folder;
    zovtest::ScopedEnv cacheDir("QUENZA_MARL_CACHE_DIR", folder.path().c_str());
    auto* service = new _ZOVNLXService();
    for (const char* subdomain : {"B{|}en_US", "A", "B"}) {
        ASSERT_EQ(service->setValueForKeyInSubDomain("v", "k", subdomain, true), ZOV_OK);
    }
    _ZOVNLXService::StringList list{"old", "A"};
    EXPECT_EQ(service->primarySubDomains(list, true), ZOV_OK);
    EXPECT_EQ(list, (_ZOVNLXService::StringList{"A", "B"}));
    service->release();
}

}  // namespace
