#include "config_fixture.h"

#include "logging/log_file.h"

namespace cfgtest {

std::string configXml(const char* payloadCode, const std::string& payloadData, const std::string& others) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Configuration>\n  <Payload";
    if (payloadCode) xml += std::string(" quenzaCode=\"") + payloadCode + "\"";
    xml += ">\n" + payloadData + "  </Payload>\n" + others + "</Configuration>\n";
    return xml;
}

std::string data(const std::string& key, const std::string& value) {
    return "    <Data key=\"" + key + "\">" + value + "</Data>\n";
}

ConfigWorld::ConfigWorld() {
    folder_.makeDirectory("master");
    folder_.makeDirectory("cache");
    masterDir_ = std::make_unique<zovtest::ScopedEnv>("QUENZA_MARL_MASTER_DIR", folder_.file("master").c_str());
    cacheDir_ = std::make_unique<zovtest::ScopedEnv>("QUENZA_MARL_CACHE_DIR", folder_.file("cache").c_str());
}

ConfigWorld::~ConfigWorld() = default;

std::string ConfigWorld::writeConfig(const std::string& name, const std::string& xml) const {
    folder_.write(name, xml);
    return folder_.file(name);
}

ZOVConfigurationServiceRef ConfigWorld::create(const std::string& xml, const std::string& name) const {
    return C_ZOVConfigurationServiceCreate(writeConfig(name, xml).c_str());
}

DefaultLog::DefaultLog(const zovtest::TempFolder& folder, const std::string& name)
    : folder_(folder), name_(name), service_(C_ZOVLoggingServiceCreateWithID(nullptr)) {
    ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPath(folder_.file(name_).c_str());
    C_ZOVLoggingServiceAddLogger(service_, logger);
    C_ZOVRelease(logger);
}

DefaultLog::~DefaultLog() { C_ZOVRelease(service_); }

std::vector<std::string> DefaultLog::lines(const std::string& fragment) const {
    std::vector<std::string> found;
    for (const std::string& body : zovtest::bodies(folder_.read(name_)))
        if (body.find(fragment) != std::string::npos) found.push_back(body);
    return found;
}

}  // namespace cfgtest
