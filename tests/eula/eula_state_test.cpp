// The acceptance record in the real cache store: how each stored text reads,
// what each state, phase and language is written as, where the record lives
// without a payload code, and what a failed write answers.
#include <windows.h>

#include "eula_fixture.h"
#include "support/process.h"

namespace {

using eulatest::EulaTest;
using eulatest::Record;

constexpr const char* kAccepted = "EULA_ACCEPTED";
constexpr const char* kPhase = "EULA_PHASE";
constexpr const char* kLanguage = "EULA_LANGUAGE";

using EulaState = EulaTest;

// One subdomain per case; nullptr stands for a key that was never written.
struct ReadCase {
    const char* stored;
    uint32_t expected;
};

std::string describe(const char* stored) { return stored ? std::string("stored \"") + stored + "\"" : "missing"; }

// Runs check(code, case) for each case, in a subdomain of its own.
template <class Case, size_t N, class Check>
void forEachCase(const std::string& prefix, const Case (&cases)[N], Check check) {
    for (size_t n = 0; n < N; ++n) {
        SCOPED_TRACE(describe(cases[n].stored));
        check(prefix + std::to_string(n), cases[n]);
    }
}

TEST_F(EulaState, ReadsTheStateByExactWholeText) {
    const ReadCase cases[] = {{"0", EULA_STATE_NOT_ACCEPTED}, {"1", EULA_STATE_ACCEPTED}, {"2", 2},
                              {"01", EULA_STATE_UNKNOWN},      {" 1", EULA_STATE_UNKNOWN}, {"1 ", EULA_STATE_UNKNOWN},
                              {"3", EULA_STATE_UNKNOWN},       {"", EULA_STATE_NOT_ACCEPTED},
                              {nullptr, EULA_STATE_NOT_ACCEPTED}};
    forEachCase("STATE-", cases, [&](const std::string& code, const ReadCase& c) {
        if (c.stored) put(code, kAccepted, c.stored);
        EXPECT_EQ(getState(code.c_str()).state, c.expected);
    });
}

TEST_F(EulaState, ReadsThePhaseAsLaunchOnlyForExactlyLaunch) {
    const ReadCase cases[] = {{"installer", EULA_PHASE_INSTALLER}, {"launch", EULA_PHASE_LAUNCH},
                              {"Launch", EULA_PHASE_INSTALLER},    {"launch ", EULA_PHASE_INSTALLER},
                              {"4", EULA_PHASE_INSTALLER},         {"", EULA_PHASE_INSTALLER},
                              {nullptr, EULA_PHASE_INSTALLER}};
    forEachCase("PHASE-", cases, [&](const std::string& code, const ReadCase& c) {
        put(code, kAccepted, "1");
        if (c.stored) put(code, kPhase, c.stored);
        const Record record = getState(code.c_str());
        EXPECT_EQ(record.phase, c.expected);
        EXPECT_EQ(record.state, EULA_STATE_ACCEPTED) << "the phase does not change the state";
    });
}

TEST_F(EulaState, LanguageFillsSixBytesAtMostAndNothingBeyond) {
    struct Case {
        const char* stored;
        std::string bytes;  // the six bytes of the buffer afterwards
    };
    const Case cases[] = {
        {"en_US", std::string("en_US\0", 6)},        // exactly fills the buffer
        {"fr", std::string("fr\0\0\0\0", 6)},         // the rest is cleared
        {"en_US1", std::string(6, '\0')},             // six characters do not fit
        {"de_DE_formal", std::string(6, '\0')},
        {"", std::string(6, '\0')},
        {"\xC3\xA9t\xC3\xA9", std::string("\xC3\xA9t\xC3\xA9\0", 6)},  // five bytes of UTF-8
        {nullptr, std::string("en_US\0", 6)},         // the default
    };
    forEachCase("LANG-", cases, [&](const std::string& code, const Case& c) {
        if (c.stored) put(code, kLanguage, c.stored);
        const Record record = getState(code.c_str());
        EXPECT_EQ(record.languageBytes, c.bytes);
        EXPECT_TRUE(record.guardsIntact) << "only the six bytes are written";
    });
}

TEST_F(EulaState, OutputsAreOptional) {
    put("OPT-1", kAccepted, "1");
    put("OPT-1", kPhase, "launch");
    uint32_t phase = 0;
    EXPECT_EQ(C_EULA_GetState(eula(), "OPT-1", nullptr, nullptr), EULA_STATE_ACCEPTED);
    EXPECT_EQ(C_EULA_GetState(eula(), "OPT-1", &phase, nullptr), EULA_STATE_ACCEPTED);
    EXPECT_EQ(phase, EULA_PHASE_LAUNCH);
    char language[6];
    EXPECT_EQ(C_EULA_GetState(eula(), "OPT-1", nullptr, language), EULA_STATE_ACCEPTED);
    EXPECT_STREQ(language, "en_US");
}

TEST_F(EulaState, WritesTheRecordByItsTable) {
    struct Case {
        uint32_t state;
        uint32_t phase;
        const char* language;
        const char* accepted;
        const char* phaseText;
        const char* languageText;
        uint32_t readState;
        uint32_t readPhase;
    } const cases[] = {
        {1, 3, "", "1", "installer", "en_US", 1, 3},
        {1, 3, nullptr, "1", "installer", "en_US", 1, 3},
        {2, 4, "de_DE", "2", "launch", "de_DE", 2, 4},
        {5, 4, "fr_FR", "0", "launch", "fr_FR", 0, 4},
        {0, 0, "ja_JP", "0", "launch", "ja_JP", 0, 4},
        {255, 3, "en_GB", "0", "installer", "en_GB", 0, 3},
        {1, 0xFFFFFFFFu, "a language too long", "1", "launch", "a language too long", 1, 4},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string code = "WRITE-" + std::to_string(n++);
        SCOPED_TRACE(code);
        EXPECT_EQ(C_EULA_SetState(eula(), code.c_str(), c.state, c.phase, c.language), ZOV_OK);
        EXPECT_EQ(stored(code, kAccepted), c.accepted);
        EXPECT_EQ(stored(code, kPhase), c.phaseText);
        EXPECT_EQ(stored(code, kLanguage), c.languageText);
        const Record record = getState(code.c_str());
        EXPECT_EQ(record.state, c.readState);
        EXPECT_EQ(record.phase, c.readPhase);
    }
    // A second write replaces the whole record.
    EXPECT_EQ(C_EULA_SetState(eula(), "WRITE-0", 0, 4, "it_IT"), ZOV_OK);
    const Record again = getState("WRITE-0");
    EXPECT_EQ(again.state, EULA_STATE_NOT_ACCEPTED);
    EXPECT_EQ(again.phase, EULA_PHASE_LAUNCH);
    EXPECT_EQ(again.language, "it_IT");
}

TEST_F(EulaState, NoPayloadCodeToWriteAnswers6AndWritesNothing) {
    for (const char* code : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(code ? "empty code" : "NULL code");
        EXPECT_EQ(C_EULA_SetState(eula(), code, 1, 4, "de_DE"), ZOV_ERR_PARAMETER);
    }
    eulatest::Ref subdomains(C_ZOVStringListCreate());
    C_ZOVNLXServiceAllSubDomains(nlx(), subdomains.get(), true);
    EXPECT_EQ(C_ZOVStringListCount(subdomains.get()), 0u) << "the cache store holds nothing";
}

TEST_F(EulaState, NullHandleAnswersAndWritesNothing) {
    uint32_t phase = 77;
    char language[6] = "xxxxx";
    EXPECT_EQ(C_EULA_GetState(nullptr, "NULL-1", &phase, language), EULA_STATE_UNKNOWN);
    EXPECT_EQ(phase, 77u);
    EXPECT_STREQ(language, "xxxxx");
    EXPECT_EQ(C_EULA_SetState(nullptr, "NULL-1", 1, 3, "en_US"), 1u);
    EXPECT_EQ(stored("NULL-1", kAccepted), std::nullopt);
}

TEST_F(EulaState, IsAnObjectOfItsOwnType) {
    EXPECT_EQ(C_ZOVGetTypeID(eula()), ZOV_TYPE_EULA);
    EXPECT_EQ(C_ZOVRetain(eula()), eula());
    C_ZOVRelease(eula());
    // Another service reads what this one wrote: the record is in the store.
    ASSERT_EQ(C_EULA_SetState(eula(), "SHARED-1", 1, 4, "sv_SE"), ZOV_OK);
    eulatest::Ref other(C_EULAServiceCreate());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other.get(), eula());
    uint32_t phase = 0;
    char language[6] = {};
    EXPECT_EQ(C_EULA_GetState(other.get(), "SHARED-1", &phase, language), EULA_STATE_ACCEPTED);
    EXPECT_EQ(phase, EULA_PHASE_LAUNCH);
    EXPECT_STREQ(language, "sv_SE");
}

TEST_F(EulaState, WithoutPayloadCodeReadsTheDefaultServicesDriverRecord) {
    putInMaster("APP-1", "DefaultDriverPayload", "DRV-7");
    ASSERT_EQ(C_EULA_SetState(eula(), "DRV-7", 1, 4, "de_DE"), ZOV_OK);
    ASSERT_EQ(C_EULA_SetState(eula(), "APP-1", 2, 3, "fr_FR"), ZOV_OK);
    makeDefaultConfiguration("APP-1");
    for (const char* code : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(code ? "empty code" : "NULL code");
        const Record record = getState(code);
        EXPECT_EQ(record.state, EULA_STATE_ACCEPTED);
        EXPECT_EQ(record.phase, EULA_PHASE_LAUNCH);
        EXPECT_EQ(record.language, "de_DE");
    }
    EXPECT_EQ(getState("APP-1").state, 2u) << "a code given is used as it is";
    // Writing always needs the code: the default service is not asked.
    EXPECT_EQ(C_EULA_SetState(eula(), nullptr, 0, 3, "it_IT"), ZOV_ERR_PARAMETER);
    EXPECT_EQ(stored("DRV-7", kAccepted), "1");
}

TEST_F(EulaState, WithoutPayloadCodeOrDefaultServiceTheStateIsUnknown) {
    const Record record = getState(nullptr);
    EXPECT_EQ(record.state, EULA_STATE_UNKNOWN);
    EXPECT_EQ(record.phase, EULA_PHASE_INSTALLER);
    EXPECT_EQ(record.language, "en_US");
    EXPECT_EQ(getState("").state, EULA_STATE_UNKNOWN);
}

// Child of the two cases below: writes the record named by its argument.
TEST_F(EulaState, DISABLED_WriteRecordChild) {
    ASSERT_EQ(C_EULA_SetState(eula(), zovtest::childArgument().c_str(), 1, 4, "pt_BR"), ZOV_OK);
}

TEST_F(EulaState, RecordWrittenByOneProcessIsReadByAnother) {
    zovtest::ChildProcess child("EulaState.DISABLED_WriteRecordChild", "TWO-PROC-1");
    ASSERT_EQ(child.wait(), 0);
    const Record record = getState("TWO-PROC-1");
    EXPECT_EQ(record.state, EULA_STATE_ACCEPTED);
    EXPECT_EQ(record.phase, EULA_PHASE_LAUNCH);
    EXPECT_EQ(record.language, "pt_BR");
}

TEST_F(EulaState, ReadOnlyCacheStoreAnswers11AndKeepsTheOldRecord) {
    {
        // The store is made by another process, so that this one opens it
        // only after it was marked read-only.
        zovtest::ChildProcess child("EulaState.DISABLED_WriteRecordChild", "RO-1");
        ASSERT_EQ(child.wait(), 0);
    }
    const std::wstring file = zovtest::widen(cacheFile());
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(C_EULA_SetState(eula(), "RO-1", 0, 3, "de_DE"), ZOV_ERR_OPERATION_FAILED);
    EXPECT_EQ(C_EULA_SetState(eula(), "RO-2", 1, 3, "de_DE"), ZOV_ERR_OPERATION_FAILED);
    const Record kept = getState("RO-1");
    EXPECT_EQ(kept.state, EULA_STATE_ACCEPTED);
    EXPECT_EQ(kept.phase, EULA_PHASE_LAUNCH);
    EXPECT_EQ(kept.language, "pt_BR");
    EXPECT_EQ(getState("RO-2").state, EULA_STATE_NOT_ACCEPTED);
}

// The same record through the NLX service's worker thread.
class EulaStateThreaded : public EulaTest {
protected:
    EulaStateThreaded() : EulaTest(true) {}
};

TEST_F(EulaStateThreaded, WritesAndReadsTheRecordThroughTheWorker) {
    ASSERT_EQ(C_EULA_SetState(eula(), "THREAD-1", 1, 4, "ko_KR"), ZOV_OK);
    EXPECT_EQ(stored("THREAD-1", kAccepted), "1");
    const Record record = getState("THREAD-1");
    EXPECT_EQ(record.state, EULA_STATE_ACCEPTED);
    EXPECT_EQ(record.phase, EULA_PHASE_LAUNCH);
    EXPECT_EQ(record.language, "ko_KR");
    EXPECT_EQ(getState("THREAD-2").state, EULA_STATE_NOT_ACCEPTED);
}

}  // namespace
