// What the stubs' tests expect of a stub that cannot resolve its export: the
// debugger lines of its family, written out here as the hosts' tools read
// them, and a way to call any stub with zeros for all of its arguments.
#pragma once
#include <string>
#include <vector>

namespace stubtest {

using Strings = std::vector<std::string>;

struct FamilyLine {
    const char* category;
    bool withPrefix;  // the export's name with its "C_"
    bool lineFeed;    // the message ends in a line feed
};
constexpr FamilyLine line_JUX{"JUXService", true, true};
constexpr FamilyLine line_OBJ{"ServiceLoader", true, true};
constexpr FamilyLine line_CFG{"config", true, false};
constexpr FamilyLine line_NLX{"NLXService", true, true};
constexpr FamilyLine line_LST{"StringList", true, true};
constexpr FamilyLine line_LOG{"Logging", true, true};
constexpr FamilyLine line_ERR{"Errno Service", false, true};
constexpr FamilyLine line_REG{"RegistrationService", true, true};
constexpr FamilyLine line_UIS{"UISwitchService", true, true};
constexpr FamilyLine line_EULA{"EULA", true, false};

// A debugger line as the platform receives it: category, ": ", message, CR LF.
inline std::string debuggerLine(const std::string& category, const std::string& message) {
    return category + ": " + message + "\r\n";
}

// The stub's own line when it finds nothing.
inline std::string failureLine(const FamilyLine& family, const std::string& exportName) {
    const std::string name = family.withPrefix ? exportName : exportName.substr(2);
    return debuggerLine(family.category, "failed to find " + name + (family.lineFeed ? "\n" : ""));
}

// Every line the stub writes when neither its export nor any other is found.
inline Strings linesWithNothingFound(const FamilyLine& family, const std::string& exportName) {
    if (exportName == "C_ZOVConfigurationServiceCreate") {
        return {failureLine(line_ERR, "C_ZOVErrnoServiceCreate"), failureLine(line_ERR, "C_ZOVErrnoServiceSetErrno"),
                debuggerLine("config", "failed to find C_ZOVConfigurationServiceCreate, (Errno = 15)")};
    }
    if (exportName == "C_ZOVRegistrationServiceCreate") {
        return {debuggerLine("RegistrationService", "failed to find C_ZOVRegistrationServiceCreate_fn\n")};
    }
    return {failureLine(family, exportName)};
}

template <class R, class... A>
R callWithZeros(R (*stub)(A...)) {
    return stub(A{}...);
}

}  // namespace stubtest
