// The exports that the update-notification tests use, either those of the
// library linked into the test or those of a copy loaded in a scenario, and
// the default logging service with a file logger, held for the test, whose
// "JUXService" lines the tests read back.
#pragma once
#include <zovservices.h>

#include <string>
#include <vector>

#include "logging/log_file.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

namespace workflowtest {

struct JuxApi {
    decltype(&C_ZOVJUXServiceCreate) create = &C_ZOVJUXServiceCreate;
    decltype(&C_ZOVRelease) release = &C_ZOVRelease;
    decltype(&C_ZOVJUXServiceGetLibVersion) getLibVersion = &C_ZOVJUXServiceGetLibVersion;
    decltype(&C_ZOVJUXServiceGetLEIDXml) getLEIDXml = &C_ZOVJUXServiceGetLEIDXml;
    decltype(&C_ZOVJUXServiceNotificationsRelease) notificationsRelease = &C_ZOVJUXServiceNotificationsRelease;
    decltype(&C_ZOVJUXServiceIsUpdaterEnabled) isUpdaterEnabled = &C_ZOVJUXServiceIsUpdaterEnabled;
    decltype(&C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd) launchNotifier = &C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd;
    decltype(&C_ZOVLoggingServiceCreateWithID) loggingService = &C_ZOVLoggingServiceCreateWithID;
    decltype(&C_ZOVLoggerCreateFileLoggerWithPath) fileLogger = &C_ZOVLoggerCreateFileLoggerWithPath;
    decltype(&C_ZOVLoggingServiceAddLogger) addLogger = &C_ZOVLoggingServiceAddLogger;

    JuxApi() = default;
    explicit JuxApi(const zovtest::Scenario& scenario) {
        load(scenario, "C_ZOVJUXServiceCreate", create);
        load(scenario, "C_ZOVRelease", release);
        load(scenario, "C_ZOVJUXServiceGetLibVersion", getLibVersion);
        load(scenario, "C_ZOVJUXServiceGetLEIDXml", getLEIDXml);
        load(scenario, "C_ZOVJUXServiceNotificationsRelease", notificationsRelease);
        load(scenario, "C_ZOVJUXServiceIsUpdaterEnabled", isUpdaterEnabled);
        load(scenario, "C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd", launchNotifier);
        load(scenario, "C_ZOVLoggingServiceCreateWithID", loggingService);
        load(scenario, "C_ZOVLoggerCreateFileLoggerWithPath", fileLogger);
        load(scenario, "C_ZOVLoggingServiceAddLogger", addLogger);
    }

private:
    template <class F>
    static void load(const zovtest::Scenario& scenario, const char* name, F& function) {
        function = scenario.get<F>(name);
    }
};

// The default logging service, held with a file logger in a folder of its own.
class JuxLog {
public:
    explicit JuxLog(const JuxApi& api = JuxApi()) : api_(api), service_(api.loggingService(nullptr)) {
        void* logger = api.fileLogger(path_.c_str());
        api.addLogger(service_, logger);
        api.release(logger);
    }
    ~JuxLog() { api_.release(service_); }
    JuxLog(const JuxLog&) = delete;
    JuxLog& operator=(const JuxLog&) = delete;

    // The "JUXService" lines so far, each as " JUXService: <message>\r\n".
    std::vector<std::string> lines() const {
        std::vector<std::string> own;
        for (const std::string& body : zovtest::bodies(folder_.read("host.log"))) {
            if (body.rfind(" JUXService", 0) == 0 || body.rfind(" /JUXService", 0) == 0) own.push_back(body);
        }
        return own;
    }

private:
    JuxApi api_;
    zovtest::TempFolder folder_{"zov jux log \xC3\xA9"};
    std::string path_ = folder_.file("host.log");
    void* service_;
};

}  // namespace workflowtest
