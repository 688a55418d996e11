// The NLX exports against the real database library on SQLite, in both
// modes: the same suite must pass plain and threaded.
#include <cstring>

#include "nlx_fixture.h"
#include "support/foreign_database.h"

namespace {

using nlxtest::Database;
using nlxtest::NlxScenario;
using nlxtest::Strings;

class NlxEndToEnd : public testing::TestWithParam<uint8_t> {
protected:
    NlxEndToEnd() : sc(Database::Real, GetParam()) {}
    // Creates the master store, as an installer does.
    void makeMaster() { ASSERT_EQ(sc.x().C_ZOVNLXServiceCheckDatabase(sc.service(), 0), ZOV_OK); }
    NlxScenario sc;
};
NLX_BOTH_MODES(NlxEndToEnd);

TEST_P(NlxEndToEnd, ReadWriteRemoveWithPropertiesAndLocales) {
    makeMaster();
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    const char* subdomain = "PAYLOAD \xE6\x97\xA5\xE6\x9C\xAC";
    struct Case { const char* property; const char* locale; const char* value; };
    const Case cases[] = {{"", "", "bare"}, {"p", "", "with property"}, {"", "en_US", "with locale"},
                          {"p", "fr_FR", "with both"}};
    for (bool cache : {false, true}) {
        for (const Case& c : cases) {
            EXPECT_EQ(x.C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale(s, c.value, "k", c.property,
                                                                                      subdomain, c.locale, cache),
                      ZOV_OK);
        }
        for (const Case& c : cases) {
            char buffer[64] = {};
            EXPECT_EQ(x.C_ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale(s, buffer, sizeof buffer, "k",
                                                                                   c.property, subdomain, c.locale,
                                                                                   cache),
                      ZOV_OK);
            EXPECT_STREQ(buffer, c.value);
        }
        char buffer[64] = {};
        EXPECT_EQ(x.C_ZOVNLXServiceValueForKeyWithPropertyInSubDomain(s, buffer, 64, "k", "p", subdomain, cache), 0u);
        EXPECT_STREQ(buffer, "with property");
        EXPECT_EQ(x.C_ZOVNLXServiceValueForKeyInSubDomainForLocale(s, buffer, 64, "k", subdomain, "en_US", cache), 0u);
        EXPECT_STREQ(buffer, "with locale");
        EXPECT_EQ(x.C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomainForLocale(s, "k", "p", subdomain, "fr_FR", cache), 0u);
        EXPECT_EQ(x.C_ZOVNLXServiceRemoveKeyInSubDomainForLocale(s, "k", subdomain, "en_US", cache), 0u);
        EXPECT_EQ(x.C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomain(s, "k", "p", subdomain, cache), 0u);
        EXPECT_EQ(x.C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomain(s, "k", "p", subdomain, cache), 7u);
        EXPECT_EQ(sc.value("k", subdomain, cache), "bare");
        EXPECT_EQ(sc.remove("k", subdomain, cache), ZOV_OK);
        EXPECT_EQ(sc.value("k", subdomain, cache), "<status 7>");
    }
}

TEST_P(NlxEndToEnd, StoresAreSeparateAndEmptyNamesAreAccepted) {
    makeMaster();
    EXPECT_EQ(sc.set("m", "k", "S", false), ZOV_OK);
    EXPECT_EQ(sc.set("c", "k", "S", true), ZOV_OK);
    EXPECT_EQ(sc.value("k", "S", false), "m");
    EXPECT_EQ(sc.value("k", "S", true), "c");
    EXPECT_EQ(sc.set("", "", "", false), ZOV_OK);
    EXPECT_EQ(sc.value("", "", false), "");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceSubDomainExists(sc.service(), "", 0), ZOV_OK);
}

TEST_P(NlxEndToEnd, ListingsAndTheirOrder) {
    makeMaster();
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    for (const char* sub : {"B{|}en_US", "A", "B", "A{|}fr_FR", "A{|}de_DE", "AB"}) {
        for (const char* key : {"k2", "k1"}) EXPECT_EQ(sc.set("v", key, sub), ZOV_OK);
    }
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServiceAllKeysInSubDomain(s, l, "A", 0); }),
              (Strings{"k1", "k2"}));
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServiceAllKeysInSubDomainForLocale(s, l, "A", "fr_FR", 0); }),
              (Strings{"k1", "k2"}));
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServiceAllSubDomains(s, l, 0); }),
              (Strings{"A", "AB", "A{|}de_DE", "A{|}fr_FR", "B", "B{|}en_US"}));
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServicePrimarySubDomains(s, l, 0); }),
              (Strings{"A", "AB", "B"}));
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServiceSubDomainsForPrimarySubDomain(s, l, "A", 0); }),
              (Strings{"A", "A{|}de_DE", "A{|}fr_FR"}));
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServicePopulatedLocalesForSubDomain(s, l, "A", 0); }),
              (Strings{"de_DE", "fr_FR"}));
    EXPECT_EQ(x.C_ZOVNLXServiceSubDomainForLocaleExists(s, "B", "en_US", 0), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceSubDomainForLocaleExists(s, "B", "de_DE", 0), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(x.C_ZOVNLXServiceMasterHiveExistsForSubDomain(s, "AB"), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(s, "A", "fr_FR", 0), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomain(s, "AB", 0), ZOV_OK);
    EXPECT_EQ(sc.logged("Failed to remove all keys"), 0u);
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServiceAllSubDomains(s, l, 0); }),
              (Strings{"A", "A{|}de_DE", "B", "B{|}en_US"}));
    EXPECT_EQ(x.C_ZOVNLXServiceMasterHiveExistsForSubDomain(s, "AB"), ZOV_ERR_NOT_FOUND);

    // A subdomain without keys, emptied just now or never written: an empty
    // listing, a removal of all its keys that succeeds, and no subdomain.
    for (const char* empty : {"AB", "never written"}) {
        for (bool cache : {false, true}) {
            EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return x.C_ZOVNLXServiceAllKeysInSubDomain(s, l, empty, cache); }),
                      Strings{}) << empty;
            EXPECT_EQ(sc.listing([&](ZOVStringListRef l) {
                          return x.C_ZOVNLXServiceAllKeysInSubDomainForLocale(s, l, empty, "en_US", cache);
                      }),
                      Strings{}) << empty;
            EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomain(s, empty, cache), ZOV_OK) << empty;
            EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(s, empty, "en_US", cache), ZOV_OK) << empty;
            EXPECT_EQ(x.C_ZOVNLXServiceSubDomainExists(s, empty, cache), ZOV_ERR_NOT_FOUND) << empty;
            EXPECT_EQ(x.C_ZOVNLXServiceSubDomainForLocaleExists(s, empty, "en_US", cache), ZOV_ERR_NOT_FOUND) << empty;
        }
        EXPECT_EQ(x.C_ZOVNLXServiceMasterHiveExistsForSubDomain(s, empty), ZOV_ERR_NOT_FOUND) << empty;
    }
    EXPECT_EQ(sc.logged("Failed to remove all keys"), 0u);
    EXPECT_EQ(x.C_ZOVNLXServiceSubDomainExists(s, "A", 0), ZOV_OK);
}

TEST_P(NlxEndToEnd, MissingMasterFallsBackForReadsOnly) {
    ZOVNLXServiceRef s = sc.service();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXExists(s), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(sc.set("c", "k", "S", true), ZOV_OK);
    EXPECT_EQ(sc.value("k", "S", false), "c") << "read from the cache store";
    EXPECT_EQ(sc.listing([&](ZOVStringListRef l) { return sc.x().C_ZOVNLXServiceAllKeysInSubDomain(s, l, "S", 0); }),
              Strings{"k"});
    EXPECT_EQ(sc.set("m", "k2", "S", false), ZOV_ERR_NO_SESSION) << "no fall-back for a write";
    EXPECT_EQ(sc.remove("k", "S", false), ZOV_ERR_NO_SESSION);
    EXPECT_EQ(sc.value("k2", "S", true), "<status 7>");
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXIsWritable(s), ZOV_ERR_NOT_FOUND);
    EXPECT_FALSE(sc.folder().exists("master store\\master.db")) << "reads and writes never create it";
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCheckDatabase(s, 0), ZOV_OK);
    EXPECT_TRUE(sc.folder().exists("master store\\master.db"));
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXExists(s), ZOV_OK);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXIsWritable(s), ZOV_OK);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCacheNLXIsWritable(s), ZOV_OK);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceSubDomainExists(s, "__NLX_SD", 0), ZOV_ERR_NOT_FOUND) << "the probe leaves nothing";
    EXPECT_EQ(sc.value("k", "S", false), "<status 7>") << "the master store answers now";
    EXPECT_GE(sc.logged("Master NLX doesn't exist. (Errno = 3)"), 1u);
}

TEST_P(NlxEndToEnd, RemoveAllForALocaleWithoutTheMasterStoreRemovesNothing) {
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    EXPECT_EQ(sc.set("v", "k", "S{|}en_US", true), ZOV_OK);
    for (bool transaction : {false, true}) {
        SCOPED_TRACE(transaction ? "in a transaction" : "outside a transaction");
        if (transaction) {
            EXPECT_EQ(x.C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
        }
        EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(s, "S", "en_US", 0), ZOV_ERR_NO_SESSION);
        EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(s, "T", "en_US", 0), ZOV_ERR_NO_SESSION)
            << "a subdomain the cache does not hold either";
        EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomain(s, "S{|}en_US", 0), ZOV_ERR_NO_SESSION);
        if (transaction) {
            EXPECT_EQ(x.C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
        }
    }
    EXPECT_EQ(sc.value("k", "S{|}en_US", true), "v");
    EXPECT_FALSE(sc.folder().exists("master store\\master.db"));

    // The master store there: its keys go, the cache's stay.
    makeMaster();
    for (const char* key : {"a", "b"}) EXPECT_EQ(sc.set("m", key, "S{|}en_US", false), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(s, "S", "en_US", 0), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceSubDomainForLocaleExists(s, "S", "en_US", 0), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(sc.value("k", "S{|}en_US", true), "v");
}

// An empty master file (an installation cut short) and another program's
// database at either store's path: no store to the opens that do not create
// one, left byte for byte as they are.
TEST_P(NlxEndToEnd, StoreFilesThatAreNotStoresAreLeftAsTheyAre) {
    const std::string foreign = zovtest::writeForeignDatabase(sc.folder(), "foreign.db");
    ASSERT_FALSE(foreign.empty());
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    const char* const master = "master store\\master.db";
    const char* const cache = "cache store\\cache.db";
    EXPECT_EQ(sc.set("cached", "k", "S", true), ZOV_OK);
    struct Case {
        const char* name;
        std::string bytes;
        ZOVStatus checkMaster;  // CheckDatabase(0), the one open that creates the master store
    } const cases[] = {
        {"another program's database", foreign, ZOV_ERR_DATABASE},
        {"an empty file", "", ZOV_OK},  // last: the store it becomes stays open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sc.folder().write(master, c.bytes);
        EXPECT_EQ(x.C_ZOVNLXServiceMasterNLXExists(s), ZOV_ERR_NOT_FOUND);
        EXPECT_EQ(sc.value("k", "S", false), "cached") << "the read falls back to the cache";
        EXPECT_EQ(sc.set("m", "k", "S", false), ZOV_ERR_NO_SESSION);
        EXPECT_EQ(x.C_ZOVNLXServiceMasterNLXIsWritable(s), ZOV_ERR_NOT_FOUND);
        EXPECT_EQ(sc.folder().read(master), c.bytes) << "reads and writes leave the file";
        EXPECT_EQ(x.C_ZOVNLXServiceCheckDatabase(s, 0), c.checkMaster);
        if (c.checkMaster == ZOV_OK) {
            EXPECT_EQ(x.C_ZOVNLXServiceMasterNLXExists(s), ZOV_OK) << "made the store in place";
            EXPECT_EQ(sc.set("m", "k", "S", false), ZOV_OK);
            EXPECT_EQ(sc.value("k", "S", false), "m");
        } else {
            EXPECT_EQ(sc.folder().read(master), c.bytes);
            ASSERT_TRUE(zovtest::removeTree(sc.folder().file(master))) << "nothing holds it open";
        }
    }

    // The cache store's path: a store is never made over another program's file.
    sc.releaseService();
    sc.folder().makeDirectory("other cache");
    sc.folder().write("other cache\\cache.db", foreign);
    zovtest::ScopedEnv otherCache("QUENZA_MARL_CACHE_DIR", sc.folder().file("other cache").c_str());
    s = sc.service();
    EXPECT_EQ(x.C_ZOVNLXServiceCheckDatabase(s, 1), ZOV_ERR_DATABASE);
    EXPECT_EQ(sc.set("c", "k2", "S", true), ZOV_ERR_NO_SESSION);
    EXPECT_EQ(x.C_ZOVNLXServiceCacheNLXIsWritable(s), ZOV_ERR_DATABASE);
    EXPECT_EQ(sc.folder().read("other cache\\cache.db"), foreign);
    EXPECT_TRUE(sc.folder().exists(cache));
}

TEST_P(NlxEndToEnd, TransactionsShareOneSessionPerStore) {
    makeMaster();
    ZOVNLXServiceRef s = sc.service();
    auto& x = sc.x();
    EXPECT_EQ(x.C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(sc.set(std::to_string(i), "k" + std::to_string(i), "T"), ZOV_OK);
        EXPECT_EQ(sc.value("k" + std::to_string(i), "T"), std::to_string(i));
        EXPECT_EQ(sc.set(std::to_string(i), "k", "T", true), ZOV_OK);
    }
    EXPECT_EQ(x.C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.value("k19", "T"), "19");
    EXPECT_EQ(x.C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
    EXPECT_EQ(x.C_ZOVNLXServiceEndTransaction(s), ZOV_OK) << "an end without a transaction";
    EXPECT_EQ(sc.value("k", "T", true), "19");

    // A service that dies inside a transaction loses nothing.
    EXPECT_EQ(x.C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);
    EXPECT_EQ(sc.set("kept", "k", "U"), ZOV_OK);
    sc.releaseService();
    EXPECT_EQ(sc.value("k", "U"), "kept");
}

TEST_P(NlxEndToEnd, ValueBufferRuleAndPayloadLookups) {
    makeMaster();
    ZOVNLXServiceRef s = sc.service();
    const std::string value(100, 'v');
    EXPECT_EQ(sc.set(value, "long", "P"), ZOV_OK);
    std::string buffer(102, '#');
    EXPECT_EQ(sc.x().C_ZOVNLXServiceValueForKeyInSubDomain(s, &buffer[0], 100, "long", "P", 0), 8u);
    EXPECT_EQ(buffer, std::string(102, '#'));
    EXPECT_EQ(sc.x().C_ZOVNLXServiceValueForKeyInSubDomain(s, &buffer[0], 101, "long", "P", 0), 0u);
    EXPECT_EQ(buffer, value + '\0' + '#');
    EXPECT_EQ(sc.set("DRIVER", "DefaultDriverPayload", "P"), ZOV_OK);
    EXPECT_EQ(sc.set("1699999999 seconds", "InstallDate", "P"), ZOV_OK);
    char owner[16] = {};
    EXPECT_EQ(sc.x().C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(s, owner, sizeof owner, "P"), ZOV_OK);
    EXPECT_STREQ(owner, "DRIVER");
    int64_t date = 0;
    EXPECT_EQ(sc.x().C_ZOVNLXServiceInstallDateForQuenzaCode(s, "P", &date), ZOV_OK);
    EXPECT_EQ(date, 1699999999);
    EXPECT_EQ(sc.x().C_ZOVNLXServiceInstallDateForQuenzaCode(s, "Q", &date), ZOV_ERR_NOT_FOUND);
    EXPECT_EQ(date, -1);
}

TEST_P(NlxEndToEnd, ModeIsChosenWhileNoServiceExists) {
    auto& x = sc.x();
    ZOVNLXServiceRef first = sc.service();
    EXPECT_EQ(x.C_ZOVGetTypeID(first), 0x4E4C5820u);
    EXPECT_EQ(x.C_ZOVNLXServiceSetMode(GetParam() == nlxtest::kPlain ? 0 : 13), ZOV_ERR_ALREADY_CREATED);
    ZOVNLXServiceRef second = x.C_ZOVNLXServiceCreate();
    EXPECT_EQ(second, first);
    x.C_ZOVRelease(second);
    sc.releaseService();
    // 0 (threaded), 13 (plain), 0 again: each applies to the next service.
    for (uint8_t mode : {0, 13, 0}) {
        EXPECT_EQ(x.C_ZOVNLXServiceSetMode(mode), ZOV_OK);
        ZOVNLXServiceRef service = x.C_ZOVNLXServiceCreate();
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(x.C_ZOVNLXServiceCheckDatabase(service, 1), ZOV_OK);
        EXPECT_EQ(x.C_ZOVNLXServiceSetMode(mode), ZOV_ERR_ALREADY_CREATED);
        x.C_ZOVRelease(service);
    }
    const Strings log = sc.log();
    Strings modes;
    for (const auto& line : log) {
        if (line.find("NLX Service in") != std::string::npos) modes.push_back(line);
    }
    const std::string first_line = GetParam() == nlxtest::kPlain ? "NLXService: NLX Service in non-threaded mode"
                                                                  : "NLXService: NLX Service in threaded mode";
    EXPECT_EQ(modes, (Strings{first_line, "NLXService: NLX Service in threaded mode",
                              "NLXService: NLX Service in non-threaded mode", "NLXService: NLX Service in threaded mode"}));
}

}  // namespace
