// Against the database double: every write of the record is tried, in the
// cache store, whatever the earlier ones answered.
#include <windows.h>

#include <gtest/gtest.h>
#include <zovservices.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "marl_double_control.h"
#include "support/library_copy.h"

namespace {

constexpr const char* kSetCall = "nlxSetDomainData ";

class EulaWrites : public ::testing::Test {
protected:
    EulaWrites() {
        zovtest::copyBinary(scenario_.folder(), "marl_double.dll", "quenza_marl.dll");
        marl_ = std::make_unique<zovtest::MarlDouble>(scenario_.folder().file("quenza_marl.dll"));
        service_ = create_();
    }
    ~EulaWrites() override {
        release_(service_);
        // Tear the copy's loader down, so that it frees the double and the
        // scenario folder can go.
        marl_.reset();
        void* logging = scenario_.get("C_ZOVLoggingServiceCreateWithID", &C_ZOVLoggingServiceCreateWithID)(nullptr);
        scenario_.get("C_ZOVLoggingServiceCleanUpResource", &C_ZOVLoggingServiceCleanUpResource)(logging);
        release_(logging);
        // A process's current folder cannot be removed.
        SetCurrentDirectoryW(zovtest::widen(zovtest::exeDirectory()).c_str());
    }

    zovtest::Scenario scenario_;
    std::unique_ptr<zovtest::MarlDouble> marl_;
    decltype(&C_EULAServiceCreate) create_ = scenario_.get("C_EULAServiceCreate", &C_EULAServiceCreate);
    decltype(&C_EULA_SetState) setState_ = scenario_.get("C_EULA_SetState", &C_EULA_SetState);
    decltype(&C_EULA_GetState) getState_ = scenario_.get("C_EULA_GetState", &C_EULA_GetState);
    decltype(&C_ZOVRelease) release_ = scenario_.get("C_ZOVRelease", &C_ZOVRelease);
    EULAServiceRef service_ = nullptr;
};

TEST_F(EulaWrites, EveryWriteIsTriedAndAnyFailureAnswers11) {
    struct Case {
        const char* script;  // raw results of the three writes, "-" for a normal one
        ZOVStatus expected;
    } const cases[] = {{"14 - -", 11}, {"- 14 -", 11}, {"- - 5", 11}, {"12 12 12", 11}, {"- - -", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        marl_->reset();
        marl_->script("nlxSetDomainData", c.script);
        EXPECT_EQ(setState_(service_, "PAY-1", 1, 4, "de_DE"), c.expected);
        const auto writes = marl_->callsOf(kSetCall);
        ASSERT_EQ(writes.size(), 3u);
        const char* keys[] = {"EULA_ACCEPTED 1", "EULA_PHASE launch", "EULA_LANGUAGE de_DE"};
        std::istringstream results(c.script);
        for (int i = 0; i < 3; ++i) {
            std::string result;
            results >> result;
            EXPECT_NE(writes[i].find(std::string(" 1 PAY-1 ") + keys[i]), std::string::npos) << writes[i];
            EXPECT_EQ(writes[i].compare(strlen(kSetCall), 1, "C"), 0) << "in the cache store: " << writes[i];
            // A write that failed left nothing; the others were made.
            const std::string key(keys[i], strcspn(keys[i], " "));
            EXPECT_EQ(marl_->peek(true, "PAY-1", key).has_value(), result == "-") << key;
        }
    }
}

TEST_F(EulaWrites, ReadsAreMadeInTheCacheStoreOnly) {
    marl_->seed(false, "PAY-1", "EULA_ACCEPTED", "1");
    marl_->seed(false, "PAY-1", "EULA_PHASE", "launch");
    marl_->seed(true, "PAY-1", "EULA_LANGUAGE", "nl_NL");
    marl_->clearCalls();
    uint32_t phase = 0;
    char language[6] = {};
    EXPECT_EQ(getState_(service_, "PAY-1", &phase, language), EULA_STATE_NOT_ACCEPTED)
        << "the master store's record is not read";
    EXPECT_EQ(phase, EULA_PHASE_INSTALLER);
    EXPECT_STREQ(language, "nl_NL");
    const auto reads = marl_->callsOf("nlxGetDomainData ");
    ASSERT_EQ(reads.size(), 3u);
    for (const auto& read : reads) EXPECT_EQ(read.compare(strlen("nlxGetDomainData "), 1, "C"), 0) << read;
    EXPECT_TRUE(marl_->callsOf("nlxOpenSession").empty());
}

}  // namespace
