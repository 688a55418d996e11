#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/standin_fixture.h"

namespace {

using standintest::Pair;
using Question = bool (*)(uintptr_t);
using ShowDialog = int32_t (*)(const Pair*, uintptr_t);
using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Plovis : standintest::StandIn {
    Plovis() : StandIn("plovis.dll", "PLOVIS_JOURNAL") {}
    Question needsScreen = get<Question>("plovis_needsToShowRegistrationScreen");
    Question hasData = get<Question>("plovis_hasDataToSend");
    Question sendData = get<Question>("plovis_sendData");
    ShowDialog showDialog = get<ShowDialog>("plovis_showDialog");
};

TEST(PlovisStandIn, DefaultsAreNoScreenNothingToSendSentAndDialogOne) {
    Plovis p;
    const Pair pairs[] = {{"Product", "Quenza"}, {nullptr, nullptr}};
    EXPECT_FALSE(p.needsScreen(7));
    EXPECT_FALSE(p.hasData(8));
    EXPECT_TRUE(p.sendData(UINTPTR_MAX));
    EXPECT_EQ(p.showDialog(pairs, 10), 1);

    auto calls = p.journal();
    ASSERT_EQ(calls.size(), 4u);
    const char* names[] = {"plovis_needsToShowRegistrationScreen", "plovis_hasDataToSend", "plovis_sendData",
                           "plovis_showDialog"};
    const uint64_t values[] = {7, 8, UINT64_MAX, 10};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(calls[i].line);
        EXPECT_EQ(calls[i].lib, "plovis.dll");
        EXPECT_EQ(calls[i].fn, names[i]);
        EXPECT_EQ(calls[i].args, std::vector<uint64_t>{values[i]});
    }
    EXPECT_FALSE(calls[0].resultBool());
    EXPECT_FALSE(calls[1].resultBool());
    EXPECT_TRUE(calls[2].resultBool());
    EXPECT_EQ(calls[3].resultNumber(), 1);
    EXPECT_TRUE(calls[3].hasPairList);
    EXPECT_EQ(calls[3].pairs, (Pairs{{"Product", "Quenza"}}));
    EXPECT_NE(calls[3].line.find("\"pairs\":[[\"Product\",\"Quenza\"]],\"end\":[null,null],\"args\":[10],\"result\":1}"),
              std::string::npos);
}

TEST(PlovisStandIn, ConfiguredAnswers) {
    struct Case { const char* text; bool answer; bool bad; };
    const Case cases[] = {
        {"true", true, false}, {"TRUE", true, false}, {"1", true, false},  {"2", true, false},
        {"0x0", false, false}, {"False", false, false}, {"0", false, false}, {"yes", false, true},
    };
    Plovis p;
    for (const Case& c : cases) {
        zovtest::ScopedEnv screen("PLOVIS_RESULT_NEEDSTOSHOWREGISTRATIONSCREEN", c.text);
        zovtest::ScopedEnv data("PLOVIS_RESULT_HASDATATOSEND", c.text);
        EXPECT_EQ(p.needsScreen(0), c.answer) << c.text;
        EXPECT_EQ(p.hasData(0), c.answer) << c.text;
    }
    {
        zovtest::ScopedEnv sent("PLOVIS_RESULT_SENDDATA", "false");
        EXPECT_FALSE(p.sendData(0));
    }
    zovtest::ScopedEnv dialog("PLOVIS_RESULT_SHOWDIALOG", "-3");
    EXPECT_EQ(p.showDialog(nullptr, 0), -3);

    auto calls = p.journal();
    ASSERT_EQ(calls.size(), 2 * std::size(cases) + 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (const auto& call : {calls[2 * i], calls[2 * i + 1]}) {
            SCOPED_TRACE(call.line);
            EXPECT_EQ(call.resultBool(), cases[i].answer);
            EXPECT_EQ(call.fields.find("bad_settings") != nullptr, cases[i].bad);
        }
    }
    EXPECT_FALSE(calls[calls.size() - 2].resultBool());
    EXPECT_EQ(calls.back().resultNumber(), -3);
}

TEST(PlovisStandIn, DialogPairsAreRecordedUpToTheEndOfTheList) {
    const Pair closed[] = {{"a", "1"}, {"b", ""}, {"", "3"}, {nullptr, nullptr}};
    const Pair thirdValueNull[] = {{"a", "1"}, {"b", "2"}, {"c", nullptr}, {"d", "4"}, {nullptr, nullptr}};
    const Pair firstKeyNull[] = {{nullptr, "v"}, {"a", "1"}, {nullptr, nullptr}};
    struct Case {
        const Pair* list;
        bool hasList;
        Pairs pairs;
        std::optional<std::string> endKey, endValue;
    };
    const Case cases[] = {
        {closed, true, {{"a", "1"}, {"b", ""}, {"", "3"}}, std::nullopt, std::nullopt},
        {thirdValueNull, true, {{"a", "1"}, {"b", "2"}}, "c", std::nullopt},
        {firstKeyNull, true, {}, std::nullopt, "v"},
        {nullptr, false, {}, std::nullopt, std::nullopt},
    };
    Plovis p;
    for (const Case& c : cases) p.showDialog(c.list, 5);
    auto calls = p.journal();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].line);
        EXPECT_EQ(calls[i].hasPairList, cases[i].hasList);
        EXPECT_EQ(calls[i].pairs, cases[i].pairs);
        EXPECT_EQ(calls[i].endKey, cases[i].endKey);
        EXPECT_EQ(calls[i].endValue, cases[i].endValue);
        EXPECT_EQ(calls[i].args, std::vector<uint64_t>{5});
    }
    EXPECT_NE(calls[3].line.find("\"pairs\":null,\"end\":null"), std::string::npos);
    EXPECT_NE(calls[1].line.find("\"end\":[\"c\",null]"), std::string::npos);
}

}  // namespace
