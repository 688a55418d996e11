#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "standins/standin_fixture.h"
#include "support/debug_capture.h"
#include "support/process.h"

namespace {

using standintest::Pair;
using standintest::Launch;
using standintest::Launcher;
using OneValue = uint32_t (*)(uintptr_t);
using Question = bool (*)(uintptr_t);

bool isValidUtf8(const std::string& s) {
    return s.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), (int)s.size(), nullptr, 0) > 0;
}

TEST(StandInJournal, StringsAreEscapedSoThatTheyReadBackByteForByte) {
    struct Case { std::string given; std::string written; };
    const Case cases[] = {
        {"plain text", "\"plain text\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir\\", "\"C:\\\\dir\\\\\""},
        {"a\nb\rc\td\b\f", "\"a\\nb\\rc\\td\\b\\f\""},
        {"\x01\x1f\x7f/", "\"\\u0001\\u001f\\u007f/\""},
        {"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80\""},
        {"\xFF", "\"\\u00ff\""},
        {"ab\xC3", "\"ab\\u00c3\""},                                     // cut off at the end
        {"\xE6\x97" "a", "\"\\u00e6\\u0097a\""},                           // cut off in the middle
        {"\xC3\xA9\xA9", "\"\xC3\xA9\\u00a9\""},                           // a stray continuation byte
        {"\xC0\xAF", "\"\\u00c0\\u00af\""},                                // overlong '/'
        {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},                     // a surrogate
        {"\xF4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},          // above U+10FFFF
    };
    Launcher l;
    for (const Case& c : cases) {
        const Pair pairs[] = {{c.given.c_str(), c.given.c_str()}, {nullptr, nullptr}};
        l.launch(pairs, nullptr, c.given.c_str());
    }
    auto calls = l.journal();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        const Case& c = cases[i];
        const std::string& line = calls[i].line;
        SCOPED_TRACE(line);
        EXPECT_NE(line.find("\"pairs\":[[" + c.written + "," + c.written + "]]"), std::string::npos);
        EXPECT_NE(line.find("\"type\":" + c.written + ","), std::string::npos);
        EXPECT_TRUE(isValidUtf8(line));
        for (unsigned char ch : line) EXPECT_GE(ch, 0x20);
        ASSERT_EQ(calls[i].pairs.size(), 1u);
        EXPECT_EQ(calls[i].pairs[0].first, c.given);
        EXPECT_EQ(calls[i].pairs[0].second, c.given);
        EXPECT_EQ(calls[i].type, c.given);
    }
}

TEST(StandInJournal, AnswersAreGivenWithoutAJournalOrWhenItCannotBeWritten) {
    Launcher l;
    zovtest::ScopedEnv result("ZELTH_LAUNCHER_RESULT", "2");
    {
        zovtest::ScopedEnv unset("ZELTH_LAUNCHER_JOURNAL", nullptr);
        EXPECT_EQ(l.launch(nullptr, nullptr, "EULA"), 2);
        zovtest::ScopedEnv empty("ZELTH_LAUNCHER_JOURNAL", "");
        EXPECT_EQ(l.launch(nullptr, nullptr, "EULA"), 2);
    }
    EXPECT_FALSE(l.folder().exists("journal \xC3\xA9t\xC3\xA9.jsonl"));

    zovtest::DebugCapture debug;
    zovtest::ScopedEnv nowhere("ZELTH_LAUNCHER_JOURNAL", l.folder().file("no such folder\\journal.jsonl").c_str());
    EXPECT_EQ(l.launch(nullptr, nullptr, "EULA"), 2);
    EXPECT_EQ(debug.count("cannot append to the journal named by ZELTH_LAUNCHER_JOURNAL"), 1u) << debug.all();
}

TEST(StandInJournal, TheThreeStandInsCanShareOneFile) {
    zovtest::TempFolder folder;
    for (const char* dll : {"tevnote.dll", "plovis.dll", "Quenza_Zelth_Launcher.dll"}) zovtest::copyBinary(folder, dll);
    const std::string path = folder.file("all.jsonl");
    zovtest::ScopedEnv a("TEVNOTE_JOURNAL", path.c_str());
    zovtest::ScopedEnv b("PLOVIS_JOURNAL", path.c_str());
    zovtest::ScopedEnv c("ZELTH_LAUNCHER_JOURNAL", path.c_str());
    zovtest::LoadedLibrary tevnote(folder.file("tevnote.dll"));
    zovtest::LoadedLibrary plovis(folder.file("plovis.dll"));
    zovtest::LoadedLibrary launcher(folder.file("Quenza_Zelth_Launcher.dll"));

    tevnote.get<OneValue>("TevnoteLaunchQWPNotifierOnQuitIfReqd")(1);
    plovis.get<Question>("plovis_sendData")(2);
    launcher.get<Launch>("quenza_zelth_launcher")(nullptr, nullptr, "Updater");

    auto calls = zovtest::readJournal(path);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].lib, "tevnote.dll");
    EXPECT_EQ(calls[1].lib, "plovis.dll");
    EXPECT_EQ(calls[2].lib, "Quenza_Zelth_Launcher.dll");
}

// Writers of the concurrency test: each launch carries the writer's name, its
// sequence number and a long run of the writer's own letter, so that a line
// that two writes had mixed would show.
constexpr int kLinesPerWriter = 100;
constexpr int kThreadsPerProcess = 3;
constexpr int kChildren = 2;

std::string fillFor(const std::string& writer) {
    return std::string(3000 + 7 * (writer.back() - '0'), writer[0]);
}

void writeLines(Launch launch, const std::string& writer) {
    const std::string fill = fillFor(writer);
    for (int i = 0; i < kLinesPerWriter; ++i) {
        const std::string n = std::to_string(i);
        const Pair pairs[] = {{"writer", writer.c_str()}, {"n", n.c_str()}, {"fill", fill.c_str()}, {nullptr, nullptr}};
        launch(pairs, nullptr, "Concurrent");
    }
}

void runWriters(Launch launch, const std::string& prefix) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreadsPerProcess; ++t) threads.emplace_back(writeLines, launch, prefix + std::to_string(t));
    for (auto& thread : threads) thread.join();
}

// Started by the test below in a process of its own: "<dll path>\n<letter>".
TEST(StandInJournal, DISABLED_ChildWriter) {
    const std::string argument = zovtest::childArgument();
    const size_t cut = argument.find('\n');
    ASSERT_NE(cut, std::string::npos);
    zovtest::LoadedLibrary launcher(argument.substr(0, cut));
    runWriters(launcher.get<Launch>("quenza_zelth_launcher"), argument.substr(cut + 1));
}

TEST(StandInJournal, ConcurrentThreadsAndProcessesWriteWholeLines) {
    Launcher l;
    std::vector<std::unique_ptr<zovtest::ChildProcess>> children;
    for (int c = 0; c < kChildren; ++c) {
        children.push_back(std::make_unique<zovtest::ChildProcess>(
            "StandInJournal.DISABLED_ChildWriter",
            l.folder().file("Quenza_Zelth_Launcher.dll") + "\n" + std::string(1, static_cast<char>('m' + c))));
    }
    runWriters(l.launch, "p");
    for (auto& child : children) EXPECT_EQ(child->wait(), 0);

    auto calls = l.journal();  // throws on a torn or mixed line
    ASSERT_EQ(calls.size(), size_t{kLinesPerWriter * kThreadsPerProcess * (kChildren + 1)});
    std::map<std::string, int> next;
    std::map<uint64_t, int> linesPerProcess;
    for (const auto& call : calls) {
        ASSERT_EQ(call.pairs.size(), 3u) << call.line.substr(0, 200);
        const std::string& writer = call.pairs[0].second;
        EXPECT_EQ(call.pairs[1].second, std::to_string(next[writer]++)) << writer;
        EXPECT_EQ(call.pairs[2].second, fillFor(writer)) << writer;
        ++linesPerProcess[call.pid];
    }
    EXPECT_EQ(next.size(), size_t{kThreadsPerProcess * (kChildren + 1)});
    EXPECT_EQ(linesPerProcess.size(), size_t{kChildren + 1});
}

TEST(JournalReader, RejectsWhatTheStandInsNeverWrite) {
    const char* bad[] = {
        "",
        "{",
        "[]",
        "{\"lib\":\"a\",\"fn\":\"b\",\"pid\":1}",                // no tid
        "{\"lib\":\"a\",\"fn\":\"b\",\"pid\":-1,\"tid\":2}",      // a negative id
        "{\"lib\":\"a\",\"fn\":\"b\",\"pid\":1,\"tid\":2} x",     // text after the object
        "{\"lib\":\"a\tb\",\"fn\":\"b\",\"pid\":1,\"tid\":2}",    // a raw control character
        "{\"lib\":\"\\q\",\"fn\":\"b\",\"pid\":1,\"tid\":2}",     // an unknown escape
        "{\"lib\":\"a\",\"fn\":\"b\",\"pid\":1,\"tid\":2,\"pairs\":[[\"k\"]],\"end\":[null,null]}",
    };
    for (const char* line : bad) EXPECT_THROW(zovtest::parseJournalLine(line), std::runtime_error) << line;

    zovtest::TempFolder folder;
    folder.write("torn.jsonl", "{\"lib\":\"a\",\"fn\":\"b\",\"pid\":1,\"tid\":2}\n{\"lib\":\"a\",");
    EXPECT_THROW(zovtest::readJournal(folder.file("torn.jsonl")), std::runtime_error);
    EXPECT_TRUE(zovtest::readJournal(folder.file("missing.jsonl")).empty());
}

}  // namespace
