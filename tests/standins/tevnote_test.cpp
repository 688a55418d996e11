#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "standins/standin_fixture.h"

namespace {

using GetLibVersion = uint32_t (*)(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t);
using TwoValues = uint32_t (*)(uintptr_t, uintptr_t);
using NoValue = uint32_t (*)();
using OneValue = uint32_t (*)(uintptr_t);
using Numbers = std::vector<uint64_t>;

struct Tevnote : standintest::StandIn {
    Tevnote() : StandIn("tevnote.dll", "TEVNOTE_JOURNAL") {}
    GetLibVersion getLibVersion = get<GetLibVersion>("TevnoteGetLibVersion");
    TwoValues getLEIDList = get<TwoValues>("TevnoteGetLEIDList");
    NoValue release = get<NoValue>("TevnoteRelease");
    TwoValues isUpdaterEnabled = get<TwoValues>("TevnoteIsUpdaterEnabled");
    OneValue launchNotifier = get<OneValue>("TevnoteLaunchQWPNotifierOnQuitIfReqd");
};

TEST(TevnoteStandIn, RecordsEveryCallWithItsValuesInOrderAndAnswersOneByDefault) {
    Tevnote t;
    t.getLibVersion(1, 2, 3, UINTPTR_MAX, 0);
    EXPECT_EQ(t.getLEIDList(0, 77), 1u);
    EXPECT_EQ(t.release(), 1u);
    EXPECT_EQ(t.isUpdaterEnabled(0x1234, 0xFFFF000000000000ull), 1u);
    EXPECT_EQ(t.launchNotifier(42), 1u);

    auto calls = t.journal();
    ASSERT_EQ(calls.size(), 5u);
    struct Expected { const char* fn; Numbers args; };
    const Expected expected[] = {
        {"TevnoteGetLibVersion", {1, 2, 3, UINT64_MAX, 0}},
        {"TevnoteGetLEIDList", {0, 77}},
        {"TevnoteRelease", {}},
        {"TevnoteIsUpdaterEnabled", {0x1234, 0xFFFF000000000000ull}},
        {"TevnoteLaunchQWPNotifierOnQuitIfReqd", {42}},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].line);
        EXPECT_EQ(calls[i].lib, "tevnote.dll");
        EXPECT_EQ(calls[i].fn, expected[i].fn);
        EXPECT_EQ(calls[i].args, expected[i].args);
        EXPECT_EQ(calls[i].resultNumber(), 1);
        EXPECT_EQ(calls[i].pid, GetCurrentProcessId());
        EXPECT_EQ(calls[i].tid, GetCurrentThreadId());
        EXPECT_EQ(calls[i].fields.find("bad_settings"), nullptr);
    }
    EXPECT_EQ(calls[0].line.rfind("{\"lib\":\"tevnote.dll\",\"fn\":\"TevnoteGetLibVersion\",\"pid\":", 0), 0u);
    EXPECT_NE(calls[0].line.find(",\"args\":[1,2,3,18446744073709551615,0],\"result\":1"), std::string::npos);
}

TEST(TevnoteStandIn, EachFunctionAnswersItsOwnVariable) {
    Tevnote t;
    zovtest::ScopedEnv a("TEVNOTE_RESULT_GETLIBVERSION", "11");
    zovtest::ScopedEnv b("TEVNOTE_RESULT_GETLEIDLIST", "12");
    zovtest::ScopedEnv c("TEVNOTE_RESULT_RELEASE", "13");
    zovtest::ScopedEnv d("TEVNOTE_RESULT_ISUPDATERENABLED", "0");
    zovtest::ScopedEnv e("TEVNOTE_RESULT_LAUNCHQWPNOTIFIERONQUITIFREQD", "15");
    EXPECT_EQ(t.getLibVersion(0, 0, 0, 0, 0), 11u);
    EXPECT_EQ(t.getLEIDList(0, 0), 12u);
    EXPECT_EQ(t.release(), 13u);
    EXPECT_EQ(t.isUpdaterEnabled(0, 0), 0u);
    EXPECT_EQ(t.launchNotifier(0), 15u);
    auto calls = t.journal();
    ASSERT_EQ(calls.size(), 5u);
    const int64_t recorded[] = {11, 12, 13, 0, 15};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(calls[i].resultNumber(), recorded[i]) << calls[i].line;
}

TEST(TevnoteStandIn, AnswerTextsAreReadOnEveryCall) {
    struct Case { const char* text; uint32_t answer; bool bad; };
    const Case cases[] = {
        {nullptr, 1, false},        {"", 1, false},          {"5", 5, false},
        {" 7\t", 7, false},         {"0x10", 16, false},     {"0XfF", 255, false},
        {"-1", 0xFFFFFFFFu, false}, {"+3", 3, false},        {"4294967295", 0xFFFFFFFFu, false},
        {"-2147483648", 0x80000000u, false},
        {"4294967296", 1, true},    {"-2147483649", 1, true}, {"abc", 1, true},
        {"12abc", 1, true},         {"0x", 1, true},         {"-", 1, true},
        {"1 2", 1, true},
    };
    Tevnote t;
    for (const Case& c : cases) {
        zovtest::ScopedEnv answer("TEVNOTE_RESULT_ISUPDATERENABLED", c.text);
        EXPECT_EQ(t.isUpdaterEnabled(0, 0), c.answer) << (c.text ? c.text : "<unset>");
    }
    auto calls = t.journal();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].line);
        EXPECT_EQ(calls[i].resultNumber(), cases[i].answer);
        const zovtest::JournalValue* bad = calls[i].fields.find("bad_settings");
        ASSERT_EQ(bad != nullptr, cases[i].bad);
        if (bad) {
            ASSERT_EQ(bad->items.size(), 1u);
            EXPECT_EQ(bad->items[0].str(), "TEVNOTE_RESULT_ISUPDATERENABLED");
        }
    }
}

TEST(TevnoteStandIn, LeidListGoesIntoTheCallersBufferOnlyWhenItFitsWhole) {
    const std::string xml = "<LEIDs><LEID id=\"1\">Caf\xC3\xA9 \xE6\x97\xA5</LEID></LEIDs>";
    const uint32_t needed = static_cast<uint32_t>(xml.size() + 1);
    Tevnote t;
    zovtest::ScopedEnv list("TEVNOTE_LEID_XML", xml.c_str());

    struct Case { size_t size; bool copied; };
    const Case cases[] = {{xml.size() + 40, true}, {xml.size() + 1, true}, {xml.size(), false}, {0, false}};
    for (const Case& c : cases) {
        std::string buffer(xml.size() + 40, '#');
        EXPECT_EQ(t.getLEIDList(reinterpret_cast<uintptr_t>(buffer.data()), c.size), needed) << c.size;
        if (c.copied) {
            EXPECT_EQ(buffer.substr(0, xml.size() + 1), xml + '\0');
            EXPECT_EQ(buffer.substr(xml.size() + 1), std::string(39, '#'));
        } else {
            EXPECT_EQ(buffer, std::string(xml.size() + 40, '#')) << c.size;
        }
    }
    // A NULL buffer is never written, whatever size comes with it.
    EXPECT_EQ(t.getLEIDList(0, 4096), needed);

    // An explicit answer wins over the size; the copy is made all the same.
    zovtest::ScopedEnv answer("TEVNOTE_RESULT_GETLEIDLIST", "0");
    std::string buffer(xml.size() + 1, '#');
    EXPECT_EQ(t.getLEIDList(reinterpret_cast<uintptr_t>(buffer.data()), buffer.size()), 0u);
    EXPECT_EQ(buffer, xml + '\0');

    auto calls = t.journal();
    ASSERT_EQ(calls.size(), 6u);
    const uint64_t bytes[] = {needed, needed, 0, 0, 0, needed};
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].fields.at("list_bytes").u64(), bytes[i]) << calls[i].line;
    EXPECT_EQ(calls[5].resultNumber(), 0);
}

TEST(TevnoteStandIn, WithoutAListTheValuesAreOnlyRecorded) {
    Tevnote t;
    // 1 is no address a process can write to: the call must not touch it.
    EXPECT_EQ(t.getLEIDList(1, 1000), 1u);
    zovtest::ScopedEnv empty("TEVNOTE_LEID_XML", "");
    EXPECT_EQ(t.getLEIDList(1, 1000), 1u);
    auto calls = t.journal();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.args, (Numbers{1, 1000}));
        EXPECT_EQ(call.fields.at("list_bytes").u64(), 0u);
    }
}

}  // namespace
