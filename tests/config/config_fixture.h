// A configuration service's world for the tests: configuration files written
// into a fresh folder (with a blank and non-ASCII characters in its path), and
// database stores of its own, so no test sees another's data.
#pragma once
#include <zovservices.h>

#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace cfgtest {

// A configuration file whose "Payload" carries the code (no attribute for
// NULL) and the given inner XML, and after it the given "Other" sections.
std::string configXml(const char* payloadCode, const std::string& payloadData, const std::string& others = "");
// <Data key="key">value</Data>
std::string data(const std::string& key, const std::string& value);

class ConfigWorld {
public:
    ConfigWorld();
    ~ConfigWorld();

    // Writes name into the folder and answers its full path.
    std::string writeConfig(const std::string& name, const std::string& xml) const;
    // Writes the file and creates a service from it (NULL when that fails).
    ZOVConfigurationServiceRef create(const std::string& xml, const std::string& name = "app config.xml") const;

    const zovtest::TempFolder& folder() const { return folder_; }

private:
    zovtest::TempFolder folder_;
    std::unique_ptr<zovtest::ScopedEnv> masterDir_;
    std::unique_ptr<zovtest::ScopedEnv> cacheDir_;
};

// Holds the default logging service with a file logger in folder, as a host
// would, and reads back the stored lines.
class DefaultLog {
public:
    DefaultLog(const zovtest::TempFolder& folder, const std::string& name);
    ~DefaultLog();
    // Each stored line after its time and process id, holding fragment.
    std::vector<std::string> lines(const std::string& fragment = "") const;

private:
    const zovtest::TempFolder& folder_;
    std::string name_;
    ZOVLoggingServiceRef service_;
};

// The string, or "<NULL>" for none.
inline std::string text(const char* value) { return value ? value : "<NULL>"; }

}  // namespace cfgtest
