#include "nlx_fixture.h"

#include <sstream>

namespace nlxtest {

namespace {
const char* binaryFor(Database database) {
    switch (database) {
    case Database::Double: return "marl_double.dll";
    case Database::DoubleWithoutGet: return "marl_double_no_get.dll";
    case Database::DoubleWithoutMasterOpens: return "marl_double_no_open_master.dll";
    case Database::Real: return "quenza_marl.dll";
    case Database::None: return nullptr;
    }
    return nullptr;
}
}  // namespace

NlxScenario::NlxScenario(Database database, uint8_t mode) : scenario_({}, "zovservices.dll", "zov nlx sc\xC3\xA9nario") {
    exports_ = std::make_unique<zovtest::ExportTable>(scenario_.library());
    if (const char* binary = binaryFor(database)) {
        zovtest::copyBinary(folder(), binary, "quenza_marl.dll");
        if (database == Database::Real) {
            folder().makeDirectory("master store");
            folder().makeDirectory("cache store");
            masterDir_ = std::make_unique<zovtest::ScopedEnv>("QUENZA_MARL_MASTER_DIR",
                                                              folder().file("master store").c_str());
            cacheDir_ = std::make_unique<zovtest::ScopedEnv>("QUENZA_MARL_CACHE_DIR",
                                                             folder().file("cache store").c_str());
        } else {
            marl_ = std::make_unique<zovtest::MarlDouble>(folder().file("quenza_marl.dll"));
        }
    }
    // The default logging service lives while this scenario holds it, and
    // with it the logger that writes every line to the scenario's log file.
    logPath_ = folder().file("nlx log.txt");
    logging_ = x().C_ZOVLoggingServiceCreateWithID(nullptr);
    ZOVLoggerRef logger = x().C_ZOVLoggerCreateFileLoggerWithPathAndSize(logPath_.c_str(), -1);
    EXPECT_NE(logger, nullptr);
    x().C_ZOVLoggingServiceAddLogger(logging_, logger);
    x().C_ZOVRelease(logger);
    EXPECT_EQ(x().C_ZOVNLXServiceSetMode(mode), ZOV_OK);
}

NlxScenario::~NlxScenario() {
    releaseService();
    x().C_ZOVRelease(logging_);
}

ZOVNLXServiceRef NlxScenario::service() {
    if (!service_) service_ = x().C_ZOVNLXServiceCreate();
    EXPECT_NE(service_, nullptr);
    return service_;
}

void NlxScenario::releaseService() {
    if (service_) x().C_ZOVRelease(service_);
    service_ = nullptr;
}

Strings NlxScenario::log() const {
    Strings messages;
    std::istringstream in(folder().read("nlx log.txt"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "date time [pid]  category: message"
        size_t start = line.find("]  ");
        messages.push_back(start == std::string::npos ? line : line.substr(start + 3));
    }
    return messages;
}

size_t NlxScenario::logged(const std::string& fragment) const {
    size_t count = 0;
    for (const auto& message : log()) count += message.find(fragment) != std::string::npos;
    return count;
}

size_t NlxScenario::logIndex(const std::string& fragment, size_t from) const {
    Strings messages = log();
    for (size_t i = from; i < messages.size(); ++i) {
        if (messages[i].find(fragment) != std::string::npos) return i;
    }
    return std::string::npos;
}

uint32_t NlxScenario::processErrno() const {
    ZOVErrnoServiceRef service = x().C_ZOVErrnoServiceCreate();
    uint32_t value = x().C_ZOVErrnoServiceErrno(service);
    x().C_ZOVRelease(service);
    return value;
}

void NlxScenario::setProcessErrno(uint32_t value) const {
    ZOVErrnoServiceRef service = x().C_ZOVErrnoServiceCreate();
    x().C_ZOVErrnoServiceSetErrno(service, value);
    x().C_ZOVRelease(service);
}

std::string NlxScenario::value(const std::string& key, const std::string& subdomain, bool cache) {
    char buffer[1024] = {};
    ZOVStatus status =
        x().C_ZOVNLXServiceValueForKeyInSubDomain(service(), buffer, sizeof buffer, key.c_str(), subdomain.c_str(), cache);
    return status == ZOV_OK ? std::string(buffer) : "<status " + std::to_string(status) + ">";
}

ZOVStatus NlxScenario::set(const std::string& value, const std::string& key, const std::string& subdomain,
                           bool cache) {
    return x().C_ZOVNLXServiceSetValueForKeyInSubDomain(service(), value.c_str(), key.c_str(), subdomain.c_str(),
                                                        cache);
}

ZOVStatus NlxScenario::remove(const std::string& key, const std::string& subdomain, bool cache) {
    return x().C_ZOVNLXServiceRemoveKeyInSubDomain(service(), key.c_str(), subdomain.c_str(), cache);
}

Strings NlxScenario::listStrings(ZOVStringListRef list) const {
    Strings strings;
    size_t count = x().C_ZOVStringListCount(list);
    for (size_t i = 0; i < count; ++i) strings.emplace_back(x().C_ZOVStringListStringAtIndex(list, i));
    return strings;
}

}  // namespace nlxtest
