#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "runtime/logging/log_line.h"
#include "support/debug_capture.h"

using zovtest::DebugCapture;

namespace {

void writeDebugger(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLogText(nullptr, format, args);
    va_end(args);
}

using Lines = std::vector<std::string>;

TEST(DebuggerOutput, DebugPrintWritesCategoryMessageAndCrLf) {
    DebugCapture capture;
    debugPrint("ServiceLoader", "failed to find %s", "C_ZOVLogv");
    debugPrint("50% done", "%d%%", 7);  // the category's percent sign is literal
    debugPrint(nullptr, "x");
    EXPECT_EQ(capture.lines(),
              (Lines{"ServiceLoader: failed to find C_ZOVLogv\r\n", "50% done: 7%\r\n", "<undefined>: x\r\n"}));
}

TEST(DebuggerOutput, LongTextIsCutTo4093CharactersThenCrLf) {
    DebugCapture capture;
    std::string text(5000, 'm');
    writeDebugger("%s", text.c_str());
    writeDebugger("%s", text.substr(0, 4093).c_str());
    writeDebugger("%s", text.substr(0, 4094).c_str());
    std::string cut = text.substr(0, 4093) + "\r\n";
    EXPECT_EQ(capture.lines(), (Lines{cut, cut, cut}));

    capture.clear();
    debugPrint("config", "%s", text.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], ("config: " + text).substr(0, 4093) + "\r\n");
}

TEST(DebuggerOutput, TextEndingInLineFeedEndsInLfCrLf) {
    DebugCapture capture;
    debugPrint("config", "line %s\n", "one");
    EXPECT_EQ(capture.lines(), (Lines{"config: line one\n\r\n"}));
}

TEST(DebuggerOutput, EmptyTextOrMissingFormatWritesNothing) {
    DebugCapture capture;
    writeDebugger("");
    writeDebugger("%s", "");
    writeDebugger(nullptr);
    debugPrint("config", nullptr);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(DebuggerOutput, LogBuildersNeverWriteToTheDebugger) {
    DebugCapture capture;
    std::free(makeClearLogLine("config", "x"));
    std::free(makeObscuredLogLine("config", nullptr, "x"));
    std::free(makeLogPrefix());
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
