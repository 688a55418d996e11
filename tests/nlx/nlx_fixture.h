// A scenario for the NLX exports: a folder with a copy of zovservices.dll and,
// as quenza_marl.dll, the test double, one of its variants, the real library
// (its stores moved into the folder) or nothing; a file logger on the default
// logging service, and the mode set before the service is created.
#pragma once
#include <gtest/gtest.h>
#include <zovservices.h>

#include <memory>
#include <string>
#include <vector>

#include "marl_double_control.h"
#include "support/export_table.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

namespace nlxtest {

using Strings = std::vector<std::string>;

constexpr uint8_t kPlain = 1;
constexpr uint8_t kThreaded = 0;

enum class Database { Double, DoubleWithoutGet, DoubleWithoutMasterOpens, Real, None };

class NlxScenario {
public:
    NlxScenario(Database database, uint8_t mode);
    ~NlxScenario();

    const zovtest::ExportTable& x() const { return *exports_; }
    zovtest::MarlDouble& marl() { return *marl_; }
    const zovtest::TempFolder& folder() const { return scenario_.folder(); }

    // The process's NLX service, created on first use; released by the destructor.
    ZOVNLXServiceRef service();
    // Gives the scenario's reference back (the service dies unless others hold it).
    void releaseService();

    // The messages of the log so far, each as "category: message".
    Strings log() const;
    // How many messages contain `fragment`.
    size_t logged(const std::string& fragment) const;
    // The position of the first message containing `fragment` at or after `from`, or npos.
    size_t logIndex(const std::string& fragment, size_t from = 0) const;

    uint32_t processErrno() const;
    void setProcessErrno(uint32_t value) const;

    // Shorthands through the exports; a value that is not there reads as "<status N>".
    std::string value(const std::string& key, const std::string& subdomain, bool cache = false);
    ZOVStatus set(const std::string& value, const std::string& key, const std::string& subdomain, bool cache = false);
    ZOVStatus remove(const std::string& key, const std::string& subdomain, bool cache = false);
    // A fresh string list, filled by `fill`; its strings, or {"<status N>"} on failure.
    template <class Fill>
    Strings listing(Fill&& fill) {
        ZOVStringListRef list = x().C_ZOVStringListCreate();
        ZOVStatus status = fill(list);
        Strings strings = status == ZOV_OK ? listStrings(list) : Strings{"<status " + std::to_string(status) + ">"};
        x().C_ZOVRelease(list);
        return strings;
    }
    Strings listStrings(ZOVStringListRef list) const;

private:
    zovtest::Scenario scenario_;
    std::unique_ptr<zovtest::ExportTable> exports_;
    std::unique_ptr<zovtest::MarlDouble> marl_;
    std::unique_ptr<zovtest::ScopedEnv> masterDir_, cacheDir_;
    ZOVLoggingServiceRef logging_ = nullptr;
    ZOVNLXServiceRef service_ = nullptr;
    std::string logPath_;
};

// The two modes, for suites that run in both.
inline std::string modeName(const testing::TestParamInfo<uint8_t>& info) {
    return info.param == kPlain ? "Plain" : "Threaded";
}
#define NLX_BOTH_MODES(suite) \
    INSTANTIATE_TEST_SUITE_P(Modes, suite, testing::Values(nlxtest::kPlain, nlxtest::kThreaded), nlxtest::modeName)

}  // namespace nlxtest
