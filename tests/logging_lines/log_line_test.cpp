#include <gtest/gtest.h>

#include <windows.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/checksums.h"
#include "runtime/files.h"
#include "runtime/logging/log_line.h"
#include "support/temp_folder.h"

using zovtest::TempFolder;

namespace {

// The prefix as a pattern: local date and time, [pid], one blank.
std::string prefixPattern() {
    return "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\[" + std::to_string(GetCurrentProcessId()) + "\\] ";
}

std::string escapeRegex(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// Matches a whole line: the prefix, then `rest` literally.
void expectLine(const char* line, const std::string& rest) {
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(std::regex_match(line, std::regex(prefixPattern() + escapeRegex(rest)))) << "line: [" << line << "]";
}

struct Line {
    explicit Line(char* text) : text(text) {}
    ~Line() { std::free(text); }
    char* text;
};

void writeText(FILE* stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLogText(stream, format, args);
    va_end(args);
}

std::string hashDigits(const char* format) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010u", elfHash(format, std::strlen(format)));
    return digits;
}

TEST(LogPrefix, LocalTimeAndProcessId) {
    Line prefix(makeLogPrefix());
    ASSERT_NE(prefix.text, nullptr);
    EXPECT_TRUE(std::regex_match(prefix.text, std::regex(prefixPattern()))) << prefix.text;

    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    char out[zovLogPrefixSize];
    EXPECT_STREQ(formatLogPrefix(out, std::mktime(&local), 4321), "2021-03-04 05:06:07 [4321] ");
}

TEST(LogPrefix, TimeWithoutLocalFormIsWrittenAsZeros) {
    char out[zovLogPrefixSize];
    EXPECT_STREQ(formatLogPrefix(out, static_cast<std::time_t>(-1), 12), "0000-00-00 00:00:00 [12] ");
}

TEST(LogLines, ClearLineCarriesCategoryAndMessageFormat) {
    Line line(makeClearLogLine("config", "Done loading configuration"));
    expectLine(line.text, " config: Done loading configuration\n");
    // Exactly two blanks between "]" and the category.
    EXPECT_NE(std::strstr(line.text, "]  config: "), nullptr);
    EXPECT_EQ(std::strstr(line.text, "]   "), nullptr);
    Line withArgument(makeClearLogLine("config", "No resource directory found for domain %s"));
    expectLine(withArgument.text, " config: No resource directory found for domain %s\n");
}

TEST(LogLines, ObscuredLineCarriesTheHashAndTheArgumentsOnly) {
    Line line(makeObscuredLogLine("config", nullptr, "Done loading configuration"));
    expectLine(line.text, " /config" + hashDigits("Done loading configuration") + "/ \n");
    EXPECT_EQ(std::strstr(line.text, "Done"), nullptr);

    Line withArgument(makeObscuredLogLine("config", "%s", "No resource directory found for domain %s"));
    expectLine(withArgument.text, " /config0005529795/ %s\n");
    Line two(makeObscuredLogLine("NLXService", "%s %d", "Key %s has %d values"));
    expectLine(two.text, " /NLXService" + hashDigits("Key %s has %d values") + "/ %s %d\n");
}

TEST(LogLines, NullCategoryIsUndefinedInBothForms) {
    Line clear(makeClearLogLine(nullptr, "message"));
    expectLine(clear.text, " <undefined>: message\n");
    Line obscured(makeObscuredLogLine(nullptr, "%d", "count %d"));
    expectLine(obscured.text, " /<undefined>" + hashDigits("count %d") + "/ %d\n");
}

TEST(LogLines, AlwaysClearMarkerGivesTheClearLineAndIsNeverRead) {
    EXPECT_TRUE(isAlwaysClear(ZOV_LOG_ALWAYS_CLEAR));
    EXPECT_FALSE(isAlwaysClear(nullptr));
    EXPECT_FALSE(isAlwaysClear("%s"));
    Line line(makeObscuredLogLine("ServiceLoader", ZOV_LOG_ALWAYS_CLEAR, "Loading %s"));
    expectLine(line.text, " ServiceLoader: Loading %s\n");
}

TEST(LogLines, MissingFormatBuildsNothing) {
    EXPECT_EQ(makeClearLogLine("config", nullptr), nullptr);
    EXPECT_EQ(makeObscuredLogLine("config", "%s", nullptr), nullptr);
}

TEST(LogLines, PercentSignsInACategoryAreWrittenLiterally) {
    TempFolder folder;
    FILE* f = fopenUtf8(folder.file("log.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    Line clear(makeClearLogLine("cat %s 100%", "value %d"));
    writeText(f, clear.text, 42);
    Line obscured(makeObscuredLogLine("cat %s 100%", "%d", "value %d"));
    writeText(f, obscured.text, 42);
    writeClearLine(f, "%d%%", "n=%s", "x");
    std::fclose(f);
    std::string pattern = prefixPattern() + escapeRegex(" cat %s 100%: value 42\r\n") + prefixPattern() +
                          escapeRegex(" /cat %s 100%" + hashDigits("value %d") + "/ 42\r\n") + prefixPattern() +
                          escapeRegex(" %d%%: n=x\r\n");
    std::string text = folder.read("log.txt");
    EXPECT_TRUE(std::regex_match(text, std::regex(pattern))) << text;
}

TEST(LogLines, ObscuredLineFilledWithItsArguments) {
    TempFolder folder;
    FILE* f = fopenUtf8(folder.file("log.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    Line line(makeObscuredLogLine("config", "%s [%s]", "Domain %s maps to [%s]"));
    writeText(f, line.text, "app{|}x", "P1");
    std::fclose(f);
    std::string text = folder.read("log.txt");
    EXPECT_TRUE(std::regex_match(
        text, std::regex(prefixPattern() + escapeRegex(" /config" + hashDigits("Domain %s maps to [%s]") +
                                                       "/ app{|}x [P1]\r\n"))))
        << text;
}

TEST(LogLevels, NamesAndWords) {
    const char* names[] = {"off", "critical", "error", "warning", "informational", "debug"};
    for (int32_t level = 0; level <= 5; ++level) {
        EXPECT_STREQ(logLevelName(level), names[level]);
        int32_t parsed = -1;
        EXPECT_TRUE(logLevelFromName(names[level], &parsed));
        EXPECT_EQ(parsed, level);
    }
    EXPECT_EQ(logLevelName(-1), nullptr);
    EXPECT_EQ(logLevelName(6), nullptr);
    int32_t parsed = 77;
    for (const char* word : {"Debug", "DEBUG", "info", "", " debug"}) EXPECT_FALSE(logLevelFromName(word, &parsed)) << word;
    EXPECT_FALSE(logLevelFromName(nullptr, &parsed));
    EXPECT_EQ(parsed, 77);
    EXPECT_EQ(zov_log_level::critical, 1);
    EXPECT_EQ(zov_log_level::debug, 5);
}

TEST(StreamText, OneLineReachesTheFileBeforeTheCallReturns) {
    TempFolder folder;
    FILE* f = fopenUtf8(folder.file("log.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    writeClearLine(f, "config", "first %d", 1);
    // Read through another handle while the stream is still open.
    std::string text = folder.read("log.txt");
    EXPECT_TRUE(std::regex_match(text, std::regex(prefixPattern() + " config: first 1\r\n"))) << text;
    std::fclose(f);
    writeClearLine(nullptr, "config", "nothing");  // no stream: nothing, no crash
    writeText(nullptr, nullptr);
}

TEST(StreamText, LongLinesAreWrittenWhole) {
    TempFolder folder;
    FILE* f = fopenUtf8(folder.file("log.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string longText(5000, 'L');
    writeText(f, "<%s>\n", longText.c_str());
    writeText(f, "%s", "");
    std::fclose(f);
    EXPECT_EQ(folder.read("log.txt"), "<" + longText + ">\n");
}

TEST(StreamText, LinesOfManyThreadsNeverInterleave) {
    TempFolder folder;
    FILE* f = fopenUtf8(folder.file("log.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    constexpr int kThreads = 8;
    constexpr int kLines = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([f, t] {
            // Some lines beyond the stack buffer, so both paths are raced.
            std::string body(t % 2 ? 1500 : 60, static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i) writeClearLine(f, "NLX thread", "%d %d %s", t, i, body.c_str());
        });
    }
    for (auto& thread : threads) thread.join();
    std::fclose(f);

    std::string text = folder.read("log.txt");
    std::regex shape(prefixPattern() + " NLX thread: (\\d) (\\d+) ([a-h]+)");
    std::set<std::pair<int, int>> seen;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        std::string line = text.substr(start, end - start);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line.substr(0, 200);
        int t = std::stoi(m[1]);
        EXPECT_EQ(m[3].str(), std::string(t % 2 ? 1500 : 60, static_cast<char>('a' + t)));
        seen.emplace(t, std::stoi(m[2]));
        start = end + 2;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
}

}  // namespace
