#include "eula_fixture.h"

#include <cstring>
#include <sstream>

#include "support/process.h"

namespace eulatest {

namespace {
constexpr const char* kLogFile = "eula log.txt";
constexpr const char* kCategory = "  EULA: ";  // as a clear line writes it
constexpr const char* kMasterDir = "master st\xC3\xBCre";
constexpr const char* kCacheDir = "cache st\xC3\xBCre";
}  // namespace

EulaTest::EulaTest(bool threaded) {
    if (zovtest::childArgument().empty()) {
        masterEnv_ = std::make_unique<zovtest::ScopedEnv>("QUENZA_MARL_MASTER_DIR", root_.file(kMasterDir).c_str());
        cacheEnv_ = std::make_unique<zovtest::ScopedEnv>("QUENZA_MARL_CACHE_DIR", root_.file(kCacheDir).c_str());
    }
    // Loggers last while their logging service does: hold the default one.
    logging_.reset(C_ZOVLoggingServiceCreateWithID(nullptr));
    Ref logger(C_ZOVLoggerCreateFileLoggerWithPath(root_.file(kLogFile).c_str()));
    C_ZOVLoggingServiceAddLogger(logging_.get(), logger.get());
    if (threaded) {
        EXPECT_EQ(C_ZOVNLXServiceSetMode(0), ZOV_OK);
    }
    nlx_.reset(C_ZOVNLXServiceCreate());
    eula_.reset(C_EULAServiceCreate());
    EXPECT_NE(eula_, nullptr);
}

EulaTest::~EulaTest() {
    eula_.reset();
    C_ZOVConfigurationServiceSetDefaultConfigurationService(nullptr);
    configuration_.reset();
    nlx_.reset();
    // Tear the loader down with the last logging service, so that the
    // database library lets go of the store files before the folder goes.
    C_ZOVLoggingServiceCleanUpResource(logging_.get());
    logging_.reset();
}

std::string EulaTest::belowRoot(const std::string& path) const {
    EXPECT_EQ(path.compare(0, root_.path().size() + 1, root_.path() + "\\"), 0) << path;
    return path.substr(root_.path().size() + 1);
}

std::string EulaTest::cacheFile() const { return root_.file(std::string(kCacheDir) + "\\cache.db"); }

void EulaTest::put(const std::string& subdomain, const std::string& key, const std::string& value) const {
    ASSERT_EQ(C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx(), value.c_str(), key.c_str(), subdomain.c_str(), true),
              ZOV_OK);
}

std::optional<std::string> EulaTest::stored(const std::string& subdomain, const std::string& key) const {
    char buffer[1024] = {};
    if (C_ZOVNLXServiceValueForKeyInSubDomain(nlx(), buffer, sizeof buffer, key.c_str(), subdomain.c_str(), true) !=
        ZOV_OK) {
        return std::nullopt;
    }
    return std::string(buffer);
}

void EulaTest::putInMaster(const std::string& subdomain, const std::string& key, const std::string& value) const {
    ASSERT_EQ(C_ZOVNLXServiceCheckDatabase(nlx(), 0), ZOV_OK);
    ASSERT_EQ(C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx(), value.c_str(), key.c_str(), subdomain.c_str(), false),
              ZOV_OK);
}

Record EulaTest::getState(const char* payloadCode) const {
    char buffer[10];
    std::memset(buffer, 0x7F, sizeof buffer);
    Record record;
    record.phase = 0xDEAD;
    record.state = C_EULA_GetState(eula(), payloadCode, &record.phase, buffer + 2);
    record.language = std::string(buffer + 2, strnlen(buffer + 2, 6));
    record.languageBytes = std::string(buffer + 2, 6);
    record.guardsIntact = buffer[0] == 0x7F && buffer[1] == 0x7F && buffer[8] == 0x7F && buffer[9] == 0x7F;
    return record;
}

void* EulaTest::makeDefaultConfiguration(const std::string& payloadCode, const Entries& data,
                                         const std::string& folder) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Configuration>\n  <Payload quenzaCode=\"" << payloadCode
        << "\">\n";
    for (const auto& [key, value] : data) xml << "    <Data key=\"" << key << "\">" << value << "</Data>\n";
    xml << "  </Payload>\n</Configuration>\n";
    const std::string where = folder.empty() ? zovFolder() : folder;
    makeFolder(where);
    const std::string path = where + "\\application.xml";
    writeFile(path, xml.str());
    configuration_.reset(C_ZOVConfigurationServiceCreate(path.c_str()));
    EXPECT_NE(configuration_, nullptr) << path;
    C_ZOVConfigurationServiceSetDefaultConfigurationService(configuration_.get());
    return configuration_.get();
}

Strings EulaTest::newEulaLines() {
    Strings all;
    std::istringstream in(root_.read(kLogFile));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t at = line.find(kCategory);
        if (at != std::string::npos) all.push_back(line.substr(at + std::strlen(kCategory)));
    }
    Strings fresh(all.begin() + std::min(linesSeen_, all.size()), all.end());
    linesSeen_ = all.size();
    return fresh;
}

}  // namespace eulatest
