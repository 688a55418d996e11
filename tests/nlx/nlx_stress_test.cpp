// Many host threads on the real database at once, in both modes, while the
// service is created and released again and again: no deadlock, no crash,
// and every thread reads what it wrote.
#include <atomic>
#include <thread>

#include "nlx_fixture.h"

namespace {

using nlxtest::Database;
using nlxtest::NlxScenario;
using nlxtest::Strings;

class NlxStress : public testing::TestWithParam<uint8_t> {};
NLX_BOTH_MODES(NlxStress);

TEST_P(NlxStress, SixteenThreadsOfMixedOperationsWithServiceChurn) {
    NlxScenario sc(Database::Real, GetParam());
    const auto& x = sc.x();
    ASSERT_EQ(x.C_ZOVNLXServiceCheckDatabase(sc.service(), 0), ZOV_OK);
    sc.releaseService();

    constexpr int kThreads = 16;
    constexpr int kOperations = 5000;
    constexpr int kHoldFor = 250;  // operations between a thread's release and create
    std::atomic<int> openTransactions{0};
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};

    auto host = [&](int id) {
        const std::string subdomain = "stress{|}t" + std::to_string(id);
        ZOVNLXServiceRef s = nullptr;
        auto fail = [&](const std::string& what) {
            if (failures++ < 20) ADD_FAILURE() << "thread " << id << ": " << what;
        };
        for (int i = 0; i < kOperations; ++i) {
            if (i % kHoldFor == 0) {
                if (s) x.C_ZOVRelease(s);
                s = x.C_ZOVNLXServiceCreate();
                if (!s) return fail("no service");
            }
            const std::string key = "k" + std::to_string(i % 40);
            const std::string value = std::to_string(i);
            const bool cache = (i / 7) % 2 == 1;
            char buffer[32];
            switch (i % 10) {
            case 0:
                // Begun here, ended by whichever thread comes next to an end.
                x.C_ZOVNLXServiceBeginTransaction(s);
                ++openTransactions;
                break;
            case 5:
                if (openTransactions.fetch_sub(1) > 0) {
                    x.C_ZOVNLXServiceEndTransaction(s);
                } else {
                    ++openTransactions;
                }
                break;
            case 7: {
                ZOVStringListRef list = x.C_ZOVStringListCreate();
                ZOVStatus status = x.C_ZOVNLXServiceAllKeysInSubDomain(s, list, subdomain.c_str(), cache);
                if (status != ZOV_OK && status != ZOV_ERR_NOT_FOUND) fail("listing answered " + std::to_string(status));
                x.C_ZOVRelease(list);
                break;
            }
            case 9:
                if (x.C_ZOVNLXServiceRemoveKeyInSubDomain(s, key.c_str(), subdomain.c_str(), cache) == 2u) {
                    fail("removal without a session");
                }
                break;
            default: {
                ZOVStatus set = x.C_ZOVNLXServiceSetValueForKeyInSubDomain(s, value.c_str(), key.c_str(),
                                                                          subdomain.c_str(), cache);
                if (set != ZOV_OK) fail("write answered " + std::to_string(set));
                ZOVStatus read = x.C_ZOVNLXServiceValueForKeyInSubDomain(s, buffer, sizeof buffer, key.c_str(),
                                                                        subdomain.c_str(), cache);
                if (read != ZOV_OK || value != buffer) fail("read back answered " + std::to_string(read));
            }
            }
        }
        if (s) x.C_ZOVRelease(s);
    };
    std::thread churn([&] {
        while (!done) {
            ZOVNLXServiceRef s = x.C_ZOVNLXServiceCreate();
            if (!s) ++failures;
            x.C_ZOVRelease(s);
        }
    });
    std::vector<std::thread> hosts;
    for (int id = 0; id < kThreads; ++id) hosts.emplace_back(host, id);
    for (auto& thread : hosts) thread.join();
    done = true;
    churn.join();
    EXPECT_EQ(failures.load(), 0);

    // Whatever transactions were left open died with the service; the data is there.
    char buffer[32];
    EXPECT_EQ(x.C_ZOVNLXServiceValueForKeyInSubDomain(sc.service(), buffer, sizeof buffer, "k1", "stress{|}t3", 0), 0u);
}

}  // namespace
