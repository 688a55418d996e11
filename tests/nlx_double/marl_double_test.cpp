// The double behaves as the NLX tests take for granted: stores, scripts and
// the call log, and variants that lack their functions.
#include <gtest/gtest.h>

#include "marl_double_control.h"
#include "outside/quenza_marl/quenza_marl.h"
#include "support/temp_folder.h"

namespace {

using zovtest::MarlDouble;

std::string built(const std::string& name) { return zovtest::exeDirectory() + "\\" + name; }

TEST(MarlDouble, KeepsDataPerStoreAndLogsEveryCall) {
    MarlDouble marl(built("marl_double.dll"));
    zovtest::LoadedLibrary same(built("marl_double.dll"));
    auto open = same.get<nlxOpenSessionFn>("nlxOpenSession");
    auto openCache = same.get<nlxOpenSessionFn>("nlxOpenCacheSession");
    auto set = same.get<nlxSetDomainDataFn>("nlxSetDomainData");
    auto get = same.get<nlxGetDomainDataFn>("nlxGetDomainData");
    auto keys = same.get<nlxGetDomainDataKeysFn>("nlxGetDomainDataKeys");
    auto close = same.get<nlxCloseSessionFn>("nlxCloseSession");

    NLXSession master = nullptr, cache = nullptr;
    ASSERT_EQ(open(&master), 0);
    ASSERT_EQ(openCache(&cache), 0);
    EXPECT_EQ(set(master, 1, "S", "k", "v"), 0);
    char* value = nullptr;
    EXPECT_EQ(get(cache, 1, "S", "k", &value), 8) << "the stores are apart";
    EXPECT_EQ(get(master, 1, "S", "k", &value), 0);
    EXPECT_STREQ(value, "v");
    char** list = nullptr;
    EXPECT_EQ(keys(cache, 1, "S", &list), 8) << "a subdomain without keys does not exist";
    EXPECT_EQ(close(master), 0);
    EXPECT_EQ(close(master), 9);
    EXPECT_EQ(close(nullptr), 9);
    EXPECT_EQ(marl.openSessions(), 1);
    EXPECT_EQ(marl.calls(), (std::vector<std::string>{
                                "nlxOpenSession M1 = 0", "nlxOpenCacheSession C2 = 0", "nlxSetDomainData M1 1 S k v = 0",
                                "nlxGetDomainData C2 1 S k = 8", "nlxGetDomainData M1 1 S k = 0",
                                "nlxGetDomainDataKeys C2 1 S = 8", "nlxCloseSession M1 = 0", "nlxCloseSession ? = 9",
                                "nlxCloseSession - = 9"}));
    close(cache);
}

TEST(MarlDouble, ScriptsAnswerPerCallThenBehaveNormally) {
    MarlDouble marl(built("marl_double.dll"));
    zovtest::LoadedLibrary same(built("marl_double.dll"));
    auto openNoCreate = same.get<nlxOpenSessionFn>("nlxOpenSessionNoCreate");
    auto open = same.get<nlxOpenSessionFn>("nlxOpenSession");
    auto close = same.get<nlxCloseSessionFn>("nlxCloseSession");

    marl.setMasterExists(false);
    NLXSession session = nullptr;
    EXPECT_EQ(openNoCreate(&session), 8);
    EXPECT_EQ(session, nullptr);
    marl.script("nlxOpenSession", "14 - 5 *");
    EXPECT_EQ(open(&session), 14);
    EXPECT_EQ(open(&session), 0) << "'-' behaves normally and creates the master store";
    EXPECT_TRUE(marl.masterExists());
    close(session);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(open(&session), 5) << "the last entry repeats";
    marl.script("nlxOpenSession", "");
    EXPECT_EQ(open(&session), 0);
    close(session);
}

TEST(MarlDouble, VariantsLackTheirFunctions) {
    zovtest::LoadedLibrary noGet(built("marl_double_no_get.dll"));
    EXPECT_EQ(noGet.raw("nlxGetDomainData"), nullptr);
    EXPECT_NE(noGet.raw("nlxSetDomainData"), nullptr);
    zovtest::LoadedLibrary noMaster(built("marl_double_no_open_master.dll"));
    EXPECT_EQ(noMaster.raw("nlxOpenSession"), nullptr);
    EXPECT_EQ(noMaster.raw("nlxOpenSessionNoCreate"), nullptr);
    EXPECT_NE(noMaster.raw("nlxOpenCacheSession"), nullptr);
}

}  // namespace
