// The NLX exports against the test double of the database library, in both
// modes: scripted raw results, missing functions and stores, the calls the
// service makes and the lines it writes.
#include <cstring>
#include <functional>

#include "nlx_fixture.h"

namespace {

using nlxtest::Database;
using nlxtest::NlxScenario;
using nlxtest::Strings;

class NlxDouble : public testing::TestWithParam<uint8_t> {};
NLX_BOTH_MODES(NlxDouble);

TEST_P(NlxDouble, ReadMapsEveryRawResultOfTheLibrary) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().seed(false, "S", "k", "v");
    struct Case { int32_t raw; ZOVStatus status; };
    const Case cases[] = {{1, 12}, {2, ZOV_ERR_BAD_LOAD}, {3, 12}, {4, 12}, {5, 12}, {6, 6}, {7, 6}, {8, 7},
                          {9, 2}, {10, 6}, {11, 5}, {12, 12}, {13, 12}, {14, 10}, {15, 11}, {16, 9}, {17, 9},
                          {18, ZOV_ERR_UNKNOWN}, {-3, ZOV_ERR_UNKNOWN}, {99, ZOV_ERR_UNKNOWN}};
    for (const Case& c : cases) {
        sc.marl().script("nlxGetDomainData", std::to_string(c.raw));
        EXPECT_EQ(sc.value("k", "S"), "<status " + std::to_string(c.status) + ">") << "raw " << c.raw;
    }
    EXPECT_EQ(sc.value("k", "S"), "v") << "raw 0: the value";
}

TEST_P(NlxDouble, MissingFunctionAnswersDiskErrorWithoutACall) {
    NlxScenario sc(Database::DoubleWithoutGet, GetParam());
    sc.marl().seed(false, "S", "k", "v");
    EXPECT_EQ(sc.value("k", "S"), "<status 12>");
    EXPECT_TRUE(sc.marl().callsOf("nlxGetDomainData").empty());
    EXPECT_EQ(sc.marl().openSessions(), 0) << "the session was closed all the same";
    EXPECT_EQ(sc.logged("NLXService: Failed to read value for key [k] in hive [S]: MARL disk error"), 1u);
}

TEST_P(NlxDouble, MissingMasterSetsErrno3AndReadsFallBackToTheCache) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().setMasterExists(false);
    sc.marl().seed(true, "S", "k", "cached");
    EXPECT_EQ(sc.value("k", "S"), "cached");
    EXPECT_EQ(sc.value("other", "S"), "<status 7>");
    EXPECT_FALSE(sc.marl().masterExists()) << "a read never creates the master store";
    EXPECT_EQ(sc.processErrno(), ZOV_ERRNO_MASTER_NLX_MISSING);
    EXPECT_EQ(sc.logged("NLXService: Master NLX doesn't exist. (Errno = 3)"), 2u);
    EXPECT_EQ(sc.logged("NLXService: No value for key [other] in hive [S] in cache."), 1u);
}

TEST_P(NlxDouble, MasterThatCannotBeOpenedSetsErrno4) {
    NlxScenario sc(Database::DoubleWithoutMasterOpens, GetParam());
    sc.marl().seed(true, "S", "k", "cached");
    EXPECT_EQ(sc.value("k", "S"), "cached");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXExists(sc.service()), 12u);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCheckDatabase(sc.service(), 0), 12u);
    EXPECT_EQ(sc.processErrno(), ZOV_ERRNO_MASTER_NLX_OPEN_FAILED);
    EXPECT_EQ(sc.logged("NLXService: Failed to open Master NLX: MARL disk error. (Errno = 4)"), 3u);
}

TEST_P(NlxDouble, WriteWithoutMasterDoesNotFallBack) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().setMasterExists(false);
    EXPECT_EQ(sc.set("v", "k", "S"), ZOV_ERR_NO_SESSION) << "the library's invalid-session answer";
    EXPECT_EQ(sc.remove("k", "S"), ZOV_ERR_NO_SESSION);
    EXPECT_EQ(sc.marl().callsOf("nlxSetDomainData"), Strings{"nlxSetDomainData - 1 S k v = 9"});
    EXPECT_FALSE(sc.marl().peek(true, "S", "k"));
    EXPECT_TRUE(sc.marl().callsOf("nlxOpenCacheSession").empty());
    EXPECT_EQ(sc.logged("NLXService: Attempt to close already closed session!"), 2u);
    EXPECT_EQ(sc.logged("NLXService: Failed to set value v for key [k] in hive [S]: MARL invalid session error"), 1u);
}

TEST_P(NlxDouble, ListingsWithoutAnyStoreAnswerNoSession) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().setMasterExists(false);
    sc.marl().script("nlxOpenCacheSession", "4 *");
    ZOVNLXServiceRef s = sc.service();
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return sc.x().C_ZOVNLXServiceAllKeysInSubDomain(s, l, "S", 0); }),
              Strings{"<status 2>"});
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return sc.x().C_ZOVNLXServiceAllSubDomains(s, l, 1); }),
              Strings{"<status 2>"});
    EXPECT_EQ(sc.x().C_ZOVNLXServiceSubDomainExists(s, "S", 0), 2u);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterHiveExistsForSubDomain(s, "S"), 2u);
    EXPECT_TRUE(sc.marl().callsOf("nlxGetDomainDataKeys").empty());
    EXPECT_TRUE(sc.marl().callsOf("nlxGetDomainDataSubdomains").empty());
    EXPECT_EQ(sc.logged("Attempt to close"), 0u) << "no close step without a session";
}

TEST_P(NlxDouble, WritabilityProbes) {
    NlxScenario sc(Database::Double, GetParam());
    ZOVNLXServiceRef s = sc.service();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXIsWritable(s), ZOV_OK);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCacheNLXIsWritable(s), ZOV_OK);
    EXPECT_EQ(sc.marl().callsOf("nlxSetDomainData"),
              (Strings{"nlxSetDomainData M2 1 __NLX_SD __NLX_TK __NLX_TV = 0",
                       "nlxSetDomainData C5 1 __NLX_SD __NLX_TK __NLX_TV = 0"}));
    EXPECT_FALSE(sc.marl().peek(false, "__NLX_SD", "__NLX_TK"));
    EXPECT_FALSE(sc.marl().peek(true, "__NLX_SD", "__NLX_TK"));

    // A key already gone at the removal (an overlapping probe took it) still
    // means the store took the write; that is no failure to log.
    sc.marl().script("nlxRemoveDomainData", "8");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCacheNLXIsWritable(s), ZOV_OK);
    EXPECT_EQ(sc.logged("Failed to remove key"), 0u);
    // The store takes the write and refuses the removal: the removal's status.
    sc.marl().script("nlxRemoveDomainData", "11");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXIsWritable(s), ZOV_ERR_NOT_AUTHORIZED);
    sc.marl().script("nlxSetDomainData", "14");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCacheNLXIsWritable(s), ZOV_ERR_UNAVAILABLE);
    EXPECT_EQ(sc.marl().callsOf("nlxRemoveDomainData").size(), 4u) << "no removal after a refused write";

    // A store that does not open is not writable, and nothing is written.
    sc.marl().setMasterExists(false);
    sc.marl().clearCalls();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXIsWritable(s), ZOV_ERR_NOT_FOUND);
    sc.marl().script("nlxOpenCacheSession", "4");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCacheNLXIsWritable(s), ZOV_ERR_DATABASE);
    EXPECT_TRUE(sc.marl().callsOf("nlxSetDomainData").empty());
}

TEST_P(NlxDouble, RemoveAllKeysTriesEveryKeyAndAnswersTheLastFailure) {
    NlxScenario sc(Database::Double, GetParam());
    for (const char* key : {"a", "b", "c"}) sc.marl().seed(false, "S", key, "v");
    sc.marl().script("nlxRemoveDomainData", "- 14 -");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceRemoveAllKeysInSubDomain(sc.service(), "S", 0), ZOV_ERR_UNAVAILABLE);
    EXPECT_EQ(sc.marl().calls(), (Strings{"nlxOpenSessionNoCreate M1 = 0", "nlxGetDomainDataKeys M1 1 S = 0",
                                          "nlxRemoveDomainData M1 1 S a = 0", "nlxRemoveDomainData M1 1 S b = 14",
                                          "nlxRemoveDomainData M1 1 S c = 0", "nlxCloseSession M1 = 0"}));
    EXPECT_TRUE(sc.marl().peek(false, "S", "b"));
    EXPECT_FALSE(sc.marl().peek(false, "S", "c"));

    // Only "no keys" counts as an empty listing; any other failed listing is
    // the answer, with its line, and nothing is removed.
    sc.marl().clearCalls();
    sc.marl().script("nlxGetDomainDataKeys", "14");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceRemoveAllKeysInSubDomain(sc.service(), "S", 0), ZOV_ERR_UNAVAILABLE);
    EXPECT_EQ(sc.logged("Failed to remove all keys in hive [S]: MARL lock timeout error"), 1u);
    EXPECT_TRUE(sc.marl().callsOf("nlxRemoveDomainData").empty());
    EXPECT_TRUE(sc.marl().peek(false, "S", "b"));

    // The locale form removes one key at a time, each in a session of its own.
    for (const char* key : {"x", "y"}) sc.marl().seed(true, "S{|}en_US", key, "v");
    sc.marl().clearCalls();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(sc.service(), "S", "en_US", 1), ZOV_OK);
    EXPECT_EQ(sc.marl().callsOf("nlxOpenCacheSession").size(), 3u);
    EXPECT_EQ(sc.marl().openSessions(), 0);
    EXPECT_FALSE(sc.marl().peek(true, "S{|}en_US", "x"));
    EXPECT_FALSE(sc.marl().peek(true, "S{|}en_US", "y"));
}

// The locale form takes its keys from the store its removals go to: when the
// master store does not open it removes nothing and answers as the plain
// form does, whatever the cache store holds.
TEST_P(NlxDouble, RemoveAllForALocaleWhoseStoreDoesNotOpenRemovesNothing) {
    struct Case {
        const char* name;
        bool masterExists;
        const char* masterOpens;  // script of nlxOpenSessionNoCreate, or nullptr
        bool keysInCache;
        bool inTransaction;
    } const cases[] = {
        {"master missing", false, nullptr, false, false},
        {"master missing, the cache holding the keys", false, nullptr, true, false},
        {"master locked past the busy timeout", true, "14 *", false, false},
        {"master missing, inside a transaction", false, nullptr, true, true},
    };
    NlxScenario sc(Database::Double, GetParam());
    ZOVNLXServiceRef s = sc.service();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sc.marl().reset();
        sc.marl().setMasterExists(c.masterExists);
        if (c.masterOpens) sc.marl().script("nlxOpenSessionNoCreate", c.masterOpens);
        if (c.keysInCache) {
            for (const char* key : {"x", "y"}) sc.marl().seed(true, "S{|}en_US", key, "v");
        }
        const size_t linesBefore = sc.logged("Failed to remove all keys in hive [S{|}en_US]: MARL invalid session error");
        if (c.inTransaction) {
            EXPECT_EQ(sc.x().C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
        }
        EXPECT_EQ(sc.x().C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(s, "S", "en_US", 0), ZOV_ERR_NO_SESSION);
        EXPECT_EQ(sc.x().C_ZOVNLXServiceRemoveAllKeysInSubDomain(s, "S{|}en_US", 0), ZOV_ERR_NO_SESSION);
        if (c.inTransaction) {
            EXPECT_EQ(sc.x().C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
        }
        EXPECT_TRUE(sc.marl().callsOf("nlxOpenCacheSession").empty()) << "no listing of the cache";
        EXPECT_TRUE(sc.marl().callsOf("nlxRemoveDomainData").empty());
        EXPECT_EQ(sc.logged("Failed to remove all keys in hive [S{|}en_US]: MARL invalid session error"),
                  linesBefore + 2);
        EXPECT_EQ(sc.marl().peek(true, "S{|}en_US", "x").has_value(), c.keysInCache);
        EXPECT_EQ(sc.marl().openSessions(), 0);
    }

    // With its store there it lists that store and removes key by key.
    sc.marl().reset();
    for (const char* key : {"a", "b"}) sc.marl().seed(false, "S{|}en_US", key, "v");
    sc.marl().seed(true, "S{|}en_US", "c", "v");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(s, "S", "en_US", 0), ZOV_OK);
    EXPECT_EQ(sc.marl().callsOf("nlxOpenSessionNoCreate").size(), 3u) << "the listing, then a session per key";
    EXPECT_EQ(sc.marl().callsOf("nlxGetDomainDataKeys M").size(), 1u);
    EXPECT_EQ(sc.marl().callsOf("nlxRemoveDomainData M").size(), 2u);
    EXPECT_FALSE(sc.marl().peek(false, "S{|}en_US", "a"));
    EXPECT_FALSE(sc.marl().peek(false, "S{|}en_US", "b"));
    EXPECT_TRUE(sc.marl().peek(true, "S{|}en_US", "c")) << "the cache is not the master's";
}

TEST_P(NlxDouble, FailedCloseAndCommitAreLogged) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().seed(false, "S", "k", "v");
    sc.marl().script("nlxCloseSession", "12");
    EXPECT_EQ(sc.value("k", "S"), "v") << "the read's own result";
    ZOVNLXServiceRef s = sc.service();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.value("k", "S"), "v");
    sc.marl().script("nlxSessionCommit", "3");
    sc.marl().clearCalls();
    sc.releaseService();
    EXPECT_EQ(sc.marl().calls(), Strings{"nlxSessionCommit M2 = 3"});
    EXPECT_EQ(sc.logged("NLXService: Failed to close NLX session: MARL internal error"), 1u);
    EXPECT_EQ(sc.logged("NLXService: Failed to commit session changes: MARL memory error"), 1u);
}

TEST_P(NlxDouble, TransactionsKeepOneSessionPerStoreUntilTheOutermostEnd) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().seed(false, "S", "k", "m");
    sc.marl().seed(true, "S", "k", "c");
    ZOVNLXServiceRef s = sc.service();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.value("k", "S"), "m");
    EXPECT_EQ(sc.set("m2", "k", "S"), ZOV_OK);
    EXPECT_EQ(sc.value("k", "S"), "m2");
    EXPECT_EQ(sc.value("k", "S", true), "c");
    EXPECT_EQ(sc.value("k", "S", true), "c");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.marl().openSessions(), 2) << "the inner end closes nothing";
    EXPECT_TRUE(sc.marl().callsOf("nlxCloseSession").empty());
    EXPECT_EQ(sc.x().C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.marl().callsOf("nlxOpenSessionNoCreate"), Strings{"nlxOpenSessionNoCreate M1 = 0"});
    EXPECT_EQ(sc.marl().callsOf("nlxOpenCacheSession"), Strings{"nlxOpenCacheSession C2 = 0"});
    EXPECT_EQ(sc.marl().callsOf("nlxCloseSession"), (Strings{"nlxCloseSession C2 = 0", "nlxCloseSession M1 = 0"}))
        << "cache first, then master";
    EXPECT_TRUE(sc.marl().callsOf("nlxSessionCommit").empty()) << "ending a transaction commits nothing";
    sc.marl().clearCalls();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
    EXPECT_TRUE(sc.marl().calls().empty());
    EXPECT_EQ(sc.value("k", "S"), "m2");
    EXPECT_EQ(sc.marl().openSessions(), 0) << "outside a transaction each operation closes its session";
}

TEST_P(NlxDouble, ServiceDestroyedInsideATransactionCommitsItsSessions) {
    NlxScenario sc(Database::Double, GetParam());
    ZOVNLXServiceRef s = sc.service();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.set("v", "k", "S", true), ZOV_OK);
    EXPECT_EQ(sc.set("v", "k", "S", false), ZOV_OK);
    sc.marl().clearCalls();
    sc.releaseService();
    EXPECT_EQ(sc.marl().calls(), (Strings{"nlxSessionCommit M2 = 0", "nlxSessionCommit C1 = 0"}));
    EXPECT_EQ(sc.marl().openSessions(), 2) << "committed, not closed";
}

TEST_P(NlxDouble, StoreChecks) {
    NlxScenario sc(Database::Double, GetParam());
    ZOVNLXServiceRef s = sc.service();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXExists(s), ZOV_OK);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCheckDatabase(s, 1), ZOV_OK);
    sc.marl().clearCalls();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCheckDatabase(s, 2), ZOV_ERR_PARAMETER);
    EXPECT_TRUE(sc.marl().calls().empty());
    sc.marl().setMasterExists(false);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXExists(s), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterHiveExistsForSubDomain(s, "S"), ZOV_ERR_NO_SESSION);
    EXPECT_FALSE(sc.marl().masterExists());
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCheckDatabase(s, 0), ZOV_OK);
    EXPECT_TRUE(sc.marl().masterExists()) << "only checkDatabase(0) creates the master store";
    EXPECT_EQ(sc.marl().callsOf("nlxOpenSession "), Strings{"nlxOpenSession M3 = 0"});
    EXPECT_EQ(sc.marl().openSessions(), 0);
    sc.marl().seed(false, "P", "k", "v");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterHiveExistsForSubDomain(s, "P"), ZOV_OK);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterHiveExistsForSubDomain(s, "Q"), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(sc.logged("NLXService: No hive [Q] in master: MARL record not found error"), 1u);
}

TEST_P(NlxDouble, DerivedListingsKeepTheirOrder) {
    NlxScenario sc(Database::Double, GetParam());
    // The double lists subdomains in the order they were first written.
    for (const char* sub : {"B{|}en_US", "A", "\xC3\xA9t\xC3\xA9", "z", "B", "AB", "A{|}fr_FR", "A{|}de_DE"}) {
        sc.marl().seed(false, sub, "k", "v");
    }
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServicePrimarySubDomains(s, l, 0); }),
              (Strings{"A", "AB", "B", "z", "\xC3\xA9t\xC3\xA9"})) << "unsigned bytes, a prefix first";
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServiceSubDomainsForPrimarySubDomain(s, l, "A", 0); }),
              (Strings{"A", "A{|}fr_FR", "A{|}de_DE"}));
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServicePopulatedLocalesForSubDomain(s, l, "A", 0); }),
              (Strings{"fr_FR", "de_DE"}));
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServicePopulatedLocalesForSubDomain(s, l, "none", 0); }),
              Strings{});
}

TEST_P(NlxDouble, ListingsAppendToTheCallersList) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().seed(true, "S", "k1", "v");
    sc.marl().seed(true, "S", "k2", "v");
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    ZOVStringListRef list = x.C_ZOVStringListCreate();
    x.C_ZOVStringListAddString(list, "x");
    x.C_ZOVStringListAddString(list, "y");
    EXPECT_EQ(x.C_ZOVNLXServiceAllKeysInSubDomain(s, list, "S", 7), ZOV_OK) << "any non-zero byte is the cache";
    EXPECT_EQ(sc.listStrings(list), (Strings{"x", "y", "k1", "k2"}));
    EXPECT_EQ(x.C_ZOVNLXServiceAllKeysInSubDomain(s, list, "S", 0), ZOV_OK) << "no keys in the master store";
    EXPECT_EQ(sc.listStrings(list), (Strings{"x", "y", "k1", "k2"}));
    EXPECT_EQ(x.C_ZOVNLXServiceAllKeysInSubDomainForLocale(s, list, "S", "", 1), ZOV_OK);
    EXPECT_EQ(sc.listStrings(list), (Strings{"x", "y", "k1", "k2", "k1", "k2"}));
    EXPECT_EQ(x.C_ZOVStringListNextString(list), std::string("x")) << "the cursor is back at the start";
    x.C_ZOVRelease(list);

    // The service's primary-subdomain listing replaces what its list held;
    // the export still gives it a list of its own, so the host's stays.
    sc.marl().seed(true, "S{|}de_DE", "k1", "v");
    sc.marl().seed(true, "R", "k1", "v");
    ZOVStringListRef primaries = x.C_ZOVStringListCreate();
    x.C_ZOVStringListAddString(primaries, "x");
    x.C_ZOVStringListAddString(primaries, "S");
    EXPECT_EQ(x.C_ZOVNLXServicePrimarySubDomains(s, primaries, 1), ZOV_OK);
    EXPECT_EQ(sc.listStrings(primaries), (Strings{"x", "S", "R", "S"}));
    x.C_ZOVRelease(primaries);

    // A listing that succeeds with no keys: the subdomain does not exist.
    sc.marl().script("nlxGetDomainDataKeys", "0");
    EXPECT_EQ(x.C_ZOVNLXServiceSubDomainExists(s, "S", 1), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(x.C_ZOVNLXServiceSubDomainExists(s, "S", 1), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceSubDomainForLocaleExists(s, "S", "en_US", 1), ZOV_ERR_NOT_FOUND);
}

TEST_P(NlxDouble, ValueBufferRule) {
    NlxScenario sc(Database::Double, GetParam());
    sc.marl().seed(false, "S", "k", "abcde");
    ZOVNLXServiceRef s = sc.service();
    auto read = [&](size_t size, char* buffer) {
        return sc.x().C_ZOVNLXServiceValueForKeyInSubDomain(s, buffer, size, "k", "S", 0);
    };
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(read(5, buffer), ZOV_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(read(0, buffer), ZOV_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(std::string(buffer, 8), "########") << "untouched";
    EXPECT_EQ(read(6, buffer), ZOV_OK);
    EXPECT_EQ(std::string(buffer, 8), std::string("abcde\0##", 8)) << "the bytes after the zero are kept";
    EXPECT_EQ(sc.x().C_ZOVNLXServiceValueForKeyInSubDomain(s, buffer, 0, "missing", "S", 0), ZOV_ERR_NOT_FOUND)
        << "the read comes before the size";

    char owner[4] = {'#', '#', '#', '#'};
    sc.marl().seed(false, "P", "DefaultDriverPayload", "DRV");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(s, owner, 3, "P"), ZOV_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(s, owner, 4, "none"), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(std::string(owner, 4), "####");
    sc.marl().script("nlxGetDomainData", "4");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(s, owner, 4, "P"), ZOV_ERR_NOT_FOUND)
        << "every failure is not found";
    EXPECT_EQ(sc.x().C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(s, owner, 4, "P"), ZOV_OK);
    EXPECT_STREQ(owner, "DRV");
    EXPECT_EQ(sc.logged("NLXService: found driver code DRV"), 2u);
}

TEST_P(NlxDouble, InstallDateReadsLikeAStream) {
    NlxScenario sc(Database::Double, GetParam());
    ZOVNLXServiceRef s = sc.service();
    struct Case { const char* stored; ZOVStatus status; int64_t date; };
    const Case cases[] = {{"1700000000", 0, 1700000000},  {"  42abc", 0, 42}, {"-5", 0, -5}, {"+7", 0, 7},
                          {"\t9223372036854775807", 0, INT64_MAX}, {"-9223372036854775808", 0, INT64_MIN},
                          {"9223372036854775808", 0, -1}, {"99999999999999999999", 0, -1}, {"abc", 0, -1},
                          {"", 0, -1}, {"- 5", 0, -1}, {nullptr, ZOV_ERR_NOT_FOUND, -1}};
    for (const Case& c : cases) {
        if (c.stored) sc.marl().seed(false, "P", "InstallDate", c.stored);
        const char* code = c.stored ? "P" : "missing";
        int64_t date = 12345;
        EXPECT_EQ(sc.x().C_ZOVNLXServiceInstallDateForQuenzaCode(s, code, &date), c.status) << (c.stored ? c.stored : "-");
        EXPECT_EQ(date, c.date) << (c.stored ? c.stored : "-");
    }
    sc.marl().clearCalls();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceInstallDateForQuenzaCode(s, "P", nullptr), ZOV_ERR_PARAMETER);
    EXPECT_TRUE(sc.marl().calls().empty());
}

TEST_P(NlxDouble, PropertiesAndLocalesAddressCompoundNames) {
    NlxScenario sc(Database::Double, GetParam());
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    EXPECT_EQ(x.C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale(s, "v", "k", "p", "S", "en_US", 0), 0u);
    EXPECT_EQ(x.C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomain(s, "w", "k", "", "S", 0), 0u);
    EXPECT_EQ(sc.marl().peek(false, "S{|}en_US", "k{|}p"), std::optional<std::string>("v"));
    EXPECT_EQ(sc.marl().peek(false, "S", "k"), std::optional<std::string>("w")) << "an empty property: the bare key";
    sc.marl().clearCalls();
    char buffer[16];
    EXPECT_EQ(x.C_ZOVNLXServiceValueForKeyWithPropertyInSubDomain(s, buffer, sizeof buffer, "k", "p", "S", 0), 7u);
    EXPECT_EQ(x.C_ZOVNLXServiceRemoveKeyInSubDomainForLocale(s, "k", "S", "en_US", 0), 7u);
    EXPECT_EQ(sc.marl().callsOf("nlxGetDomainData"), Strings{"nlxGetDomainData M3 1 S k{|}p = 8"});
    EXPECT_EQ(sc.marl().callsOf("nlxRemoveDomainData"), Strings{"nlxRemoveDomainData M4 1 S{|}en_US k = 8"});
    EXPECT_EQ(sc.logged("NLXService: No value for key [k{|}p] in hive [S] in master."), 1u);
    EXPECT_EQ(sc.logged("NLXService: Failed to remove key [k] in hive [S{|}en_US]: MARL record not found error"), 1u);
}

// Every export that takes a handle answers 6 for a NULL handle or pointer,
// before the database is touched.
TEST(NlxExports, NullHandleOrPointerAnswersParameterError) {
    NlxScenario sc(Database::Double, nlxtest::kPlain);
    auto& x = sc.x();
    ZOVNLXServiceRef s = sc.service();
    ZOVStringListRef l = x.C_ZOVStringListCreate();
    char b[8];
    int64_t d = 0;
    sc.marl().clearCalls();
    using Call = std::function<ZOVStatus(ZOVNLXServiceRef)>;
    const Call calls[] = {
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceBeginTransaction(h); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceEndTransaction(h); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceMasterNLXExists(h); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceMasterNLXIsWritable(h); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceCacheNLXIsWritable(h); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceCheckDatabase(h, 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyInSubDomain(h, b, 8, "k", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyWithPropertyInSubDomain(h, b, 8, "k", "p", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyInSubDomainForLocale(h, b, 8, "k", "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale(h, b, 8, "k", "p", "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSetValueForKeyInSubDomain(h, "v", "k", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomain(h, "v", "k", "p", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSetValueForKeyInSubDomainForLocale(h, "v", "k", "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale(h, "v", "k", "p", "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveKeyInSubDomain(h, "k", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomain(h, "k", "p", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveKeyInSubDomainForLocale(h, "k", "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomainForLocale(h, "k", "p", "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveAllKeysInSubDomain(h, "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(h, "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSubDomainExists(h, "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSubDomainForLocaleExists(h, "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceMasterHiveExistsForSubDomain(h, "s"); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(h, b, 8, "c"); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceInstallDateForQuenzaCode(h, "c", &d); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceAllKeysInSubDomain(h, l, "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceAllKeysInSubDomainForLocale(h, l, "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceAllSubDomains(h, l, 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServicePrimarySubDomains(h, l, 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSubDomainsForPrimarySubDomain(h, l, "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServicePopulatedLocalesForSubDomain(h, l, "s", 0); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) EXPECT_EQ(calls[i](nullptr), ZOV_ERR_PARAMETER) << "call " << i;
    // Each pointer argument on its own.
    const Call nullArguments[] = {
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyInSubDomain(h, nullptr, 8, "k", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyInSubDomain(h, b, 8, nullptr, "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyInSubDomain(h, b, 8, "k", nullptr, 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale(h, b, 8, "k", nullptr, "s", "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale(h, b, 8, "k", "p", "s", nullptr, 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSetValueForKeyInSubDomain(h, nullptr, "k", "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale(h, "v", "k", "p", nullptr, "l", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomain(h, "k", nullptr, "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(h, "s", nullptr, 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceMasterHiveExistsForSubDomain(h, nullptr); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(h, nullptr, 8, "c"); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(h, b, 8, nullptr); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceInstallDateForQuenzaCode(h, nullptr, &d); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceAllKeysInSubDomain(h, nullptr, "s", 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServiceAllSubDomains(h, nullptr, 0); },
        [&](ZOVNLXServiceRef h) { return x.C_ZOVNLXServicePopulatedLocalesForSubDomain(h, l, nullptr, 0); },
    };
    for (size_t i = 0; i < std::size(nullArguments); ++i) {
        EXPECT_EQ(nullArguments[i](s), ZOV_ERR_PARAMETER) << "argument case " << i;
    }
    EXPECT_TRUE(sc.marl().calls().empty()) << "nothing reached the database";
    x.C_ZOVRelease(l);
}

}  // namespace
