// Compound keys and the table of the database library's raw results.
#include <gtest/gtest.h>

#include "database/nlx_service.h"

namespace {

using Strings = std::vector<std::string>;

TEST(NlxCompoundKeys, JoinLeavesOutAnEmptySecondPart) {
    struct Case { const char* first; const char* second; const char* joined; };
    for (const Case& c : {Case{"CODE", "", "CODE"}, Case{"CODE", "en_US", "CODE{|}en_US"}, Case{"", "p", "{|}p"},
                          Case{"", "", ""}, Case{"a{|}b", "c", "a{|}b{|}c"}}) {
        EXPECT_EQ(_ZOVNLXService::joinCompoundKey(c.first, c.second), c.joined) << c.first << " + " << c.second;
    }
}

TEST(NlxCompoundKeys, PrimaryIsThePartBeforeTheFirstSeparator) {
    struct Case { const char* text; const char* primary; };
    for (const Case& c : {Case{"CODE{|}en_US", "CODE"}, Case{"CODE", "CODE"}, Case{"{|}en_US", ""},
                          Case{"a{|}b{|}c", "a"}, Case{"a{|b", "a{|b"}, Case{"", ""}}) {
        EXPECT_EQ(_ZOVNLXService::primarySubDomain(c.text), c.primary) << c.text;
    }
}

TEST(NlxCompoundKeys, SplitGivesEveryPartAfterThePrimaryOne) {
    struct Case { const char* text; Strings parts; };
    for (const Case& c : {Case{"a{|}b{|}c", {"b", "c"}}, Case{"CODE{|}en_US", {"en_US"}}, Case{"CODE", {}},
                          Case{"CODE{|}", {""}}, Case{"{|}{|}", {"", ""}}, Case{"a{|}b{|c", {"b{|c"}}}) {
        EXPECT_EQ(_ZOVNLXService::splitCompoundKey(c.text), c.parts) << c.text;
    }
    EXPECT_TRUE(_ZOVNLXService::hasCompoundKeyPart("A{|}fr_FR{|}x", "x"));
    EXPECT_FALSE(_ZOVNLXService::hasCompoundKeyPart("A{|}fr_FR", "A")) << "the primary part is not one of them";
    EXPECT_TRUE(_ZOVNLXService::hasCompoundKeyPart("A{|}", ""));
    EXPECT_FALSE(_ZOVNLXService::hasCompoundKeyPart("A", ""));
}

TEST(NlxResults, EveryRawResultHasItsStatusAndText) {
    struct Case { int32_t raw; ZOVStatus status; const char* text; };
    const Case cases[] = {
        {0, ZOV_OK, "No Error"},
        {1, ZOV_ERR_DATABASE, "MARL initialization error"},
        {2, ZOV_ERR_BAD_LOAD, "MARL de-initialization error"},
        {3, ZOV_ERR_DATABASE, "MARL memory error"},
        {4, ZOV_ERR_DATABASE, "MARL disk error"},
        {5, ZOV_ERR_DATABASE, "MARL resource missing or damaged error"},
        {6, ZOV_ERR_PARAMETER, "MARL schema constraint violation error"},
        {7, ZOV_ERR_PARAMETER, "MARL record already exists error"},
        {8, ZOV_ERR_NOT_FOUND, "MARL record not found error"},
        {9, ZOV_ERR_NO_SESSION, "MARL invalid session error"},
        {10, ZOV_ERR_PARAMETER, "MARL parameter error"},
        {11, ZOV_ERR_NOT_AUTHORIZED, "MARL authorization error"},
        {12, ZOV_ERR_DATABASE, "MARL internal error"},
        {13, ZOV_ERR_DATABASE, "MARL incompatible schema error"},
        {14, ZOV_ERR_UNAVAILABLE, "MARL lock timeout error"},
        {15, ZOV_ERR_OPERATION_FAILED, "MARL thread error"},
        {16, ZOV_ERR_INVALID_STATE, "MARL conflicting payload install error"},
        {17, ZOV_ERR_INVALID_STATE, "MARL upgrade payload not found error"},
        {18, ZOV_ERR_UNKNOWN, "MARL unknown error"},
        {-3, ZOV_ERR_UNKNOWN, "MARL unknown error"},
        {99, ZOV_ERR_UNKNOWN, "MARL unknown error"},
        {INT32_MIN, ZOV_ERR_UNKNOWN, "MARL unknown error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_ZOVNLXService::statusForRawResult(c.raw), c.status) << "raw " << c.raw;
        EXPECT_STREQ(_ZOVNLXService::errorText(c.raw), c.text) << "raw " << c.raw;
    }
}

}  // namespace
