#include "uiswitch_fixture.h"

namespace uiswitchtest {

UISwitchFixture::UISwitchFixture(const char* logLevel) : levelEnv("ZOVLogLevel", logLevel) {
    folder.makeDirectory("master");
    folder.makeDirectory("cache");
    // The settings are read when the first logging service is made, so the
    // level is in place before this hold is taken.
    logging.reset(C_ZOVLoggingServiceCreateWithID(nullptr));
    ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPath(logPath.c_str());
    EXPECT_NE(logger, nullptr);
    C_ZOVLoggingServiceAddLogger(logging.get(), logger);
    C_ZOVRelease(logger);
}

Lines UISwitchFixture::lines() const {
    static const std::string prefix = " uiswitch: ";
    Lines out;
    for (const std::string& body : zovtest::bodies(folder.read("ui log.txt"))) {
        if (body.compare(0, prefix.size(), prefix) != 0) continue;
        std::string message = body.substr(prefix.size());
        if (message.size() >= 2 && message.compare(message.size() - 2, 2, "\r\n") == 0) message.resize(message.size() - 2);
        out.push_back(message);
    }
    return out;
}

void UISwitchFixture::clearLines() const { folder.write("ui log.txt", ""); }

}  // namespace uiswitchtest
