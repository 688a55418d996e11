// Stubs that find their exports: in the library built beside this executable,
// and in a stand-in that records how it was called (run in a copy of this
// executable in a folder where the stand-in is zovservices.dll).
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/loader/client_stubs.h"
#include "support/debug_capture.h"
#include "support/library_copy.h"
#include "support/relocated_child.h"
#include "support/temp_folder.h"
#include "tests/stubs/fake_base_library.h"
#include "tests/stubs/stub_cases.h"

using namespace stubtest;
using zovtest::DebugCapture;

namespace {

// What an export answers when every argument is zero: its answer for a NULL
// handle, except where a NULL buffer is refused before the handle is looked at.
template <class R>
R zeroArgumentsAnswer(const char* name, R onNullHandle) {
    if (std::strcmp(name, "C_ZOVConfigurationServiceProductName") == 0) return (R)(ZOV_ERR_BUFFER_TOO_SMALL);
    return onNullHandle;
}

// Stubs of exports that exist hand back the export's own answer for a NULL
// handle; stubs of exports not built yet answer their failure value with
// their own line.
TEST(ClientStubs, WithTheLibraryFoundAStubHandsBackItsExportsAnswers) {
    zovtest::LoadedLibrary library(zovtest::exeDirectory() + "\\zovservices.dll");
    EXPECT_EQ(ZOVGetTypeID(nullptr), 0xFFFFFFFFu);
    DebugCapture capture;
    auto check = [&](const char* name, bool answered, const FamilyLine& family) {
        const size_t ownLines = capture.count(failureLine(family, name));
        EXPECT_EQ(ownLines, library.raw(name) ? 0u : 1u) << name;
        EXPECT_TRUE(answered) << name;
        capture.clear();
    };
    // Only the calls with a NULL handle: the others would do real work.
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing)                               \
    if (std::strcmp(#nullKind, "ZOV_HANDLE") == 0) {                                                         \
        result const expected = !library.raw(#name) ? (result)(onMissing)                                    \
                                : zeroArgumentsAnswer(#name, (result)(onNull));                              \
        check(#name, callWithZeros(&zov_stub_for::name) == expected, line_##family);              \
    }
#define ZOV_VFN(family, name, params, args, nullKind)                                                         \
    if (std::strcmp(#nullKind, "ZOV_HANDLE") == 0) {                                                         \
        callWithZeros(&zov_stub_for::name);                                                                   \
        check(#name, true, line_##family);                                                         \
    }
#define ZOV_VARIADIC(family, name, params)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN
}

TEST(ClientStubs, AStringListMadeAndUsedThroughStubs) {
    const char* strings[] = {"alpha", "beta", nullptr};
    ZOVStringListRef list = ZOVStringListCreateWithConstStrings(strings);
    ASSERT_NE(list, nullptr);
    ZOVStringListAddString(list, "gamma");
    EXPECT_EQ(ZOVStringListCount(list), 3u);
    EXPECT_STREQ(ZOVStringListStringAtIndex(list, 2), "gamma");
    EXPECT_EQ(ZOVStringListIndexOfString(list, "beta"), 1u);
    EXPECT_EQ(ZOVStringListIndexOfString(list, "delta"), static_cast<size_t>(-1)) << "the export's own answer";
    EXPECT_EQ(ZOVGetTypeID(list), ZOV_TYPE_STRING_LIST);
    EXPECT_EQ(ZOVRetain(list), list);
    ZOVRelease(list);
    ZOVRelease(list);
}

// --- Against the recording stand-in ------------------------------------------

struct FakeBase {
    FakeBase() : module(GetModuleHandleW(zovtest::widen(zovtest::exeDirectory() + "\\zovservices.dll").c_str())) {}
    size_t logCount() const { return call<size_t (*)()>("fakeLogCallCount")(); }
    const FakeLogCall& log(size_t index) const { return *call<const FakeLogCall* (*)(size_t)>("fakeLogCall")(index); }
    const FakeShowEulaCall& showEula() const { return *call<const FakeShowEulaCall* (*)()>("fakeShowEulaCall")(); }
    template <class F>
    F call(const char* name) const {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
    HMODULE module;  // opened by the loader
};

TEST(ClientStubs, DISABLED_ChildWithAStandIn) {
    DebugCapture capture;
    // The first call builds the loader; its first line goes to the logging service.
    ZOVLog(nullptr, "first", 4, nullptr, "hello");
    FakeBase fake;
    ASSERT_NE(fake.module, nullptr);
    ASSERT_EQ(fake.logCount(), 2u);
    EXPECT_STREQ(fake.log(0).categoryText, "ServiceLoader");
    EXPECT_EQ(fake.log(0).level, 5);
    EXPECT_EQ(fake.log(0).argsFormat, nullptr);
    EXPECT_STREQ(fake.log(0).message, "using logging service now");
    EXPECT_EQ(fake.log(0).service, nullptr) << "the default logging service";
    EXPECT_STREQ(fake.log(1).message, "hello");

    // Every argument is handed on unchanged, the argument list included.
    int service = 0;
    const char* argsFormat = "%s %d";
    const char* format = "value %s and %d";
    ZOVLog(&service, "category", 3, argsFormat, format, "text", 42);
    ZOVLogAll("group", 2, argsFormat, format, "more", -7);
    ASSERT_EQ(fake.logCount(), 4u);
    const FakeLogCall& one = fake.log(2);
    EXPECT_EQ(one.all, 0);
    EXPECT_EQ(one.service, &service);
    EXPECT_STREQ(one.categoryText, "category");
    EXPECT_EQ(one.level, 3);
    EXPECT_EQ(one.argsFormat, argsFormat);
    EXPECT_EQ(one.format, format);
    EXPECT_STREQ(one.message, "value text and 42");
    const FakeLogCall& all = fake.log(3);
    EXPECT_EQ(all.all, 1);
    EXPECT_STREQ(all.categoryText, "group");
    EXPECT_EQ(all.level, 2);
    EXPECT_EQ(all.argsFormat, argsFormat);
    EXPECT_STREQ(all.message, "value more and -7");

    int eulaService = 0;
    uint32_t state = 0;
    EXPECT_EQ(ZOVUISwitchShowEULA(&eulaService, "policy", -1234567890123LL, "PAY1", "de_DE", 1, -5,
                                  static_cast<uintptr_t>(0xFEEDFACECAFEull), &state, true),
              FAKE_SHOW_EULA_ANSWER);
    const FakeShowEulaCall& eula = fake.showEula();
    EXPECT_EQ(eula.service, &eulaService);
    EXPECT_STREQ(eula.policy, "policy");
    EXPECT_EQ(eula.installTime, -1234567890123LL);
    EXPECT_STREQ(eula.payloadCode, "PAY1");
    EXPECT_STREQ(eula.language, "de_DE");
    EXPECT_EQ(eula.hasCustomDelay, 1);
    EXPECT_EQ(eula.customDelay, -5);
    EXPECT_EQ(eula.dialogArgument, static_cast<uintptr_t>(0xFEEDFACECAFEull));
    EXPECT_EQ(eula.stateOut, &state);
    EXPECT_EQ(eula.checkOnly, 1);
    EXPECT_EQ(ZOVErrnoServiceErrno(nullptr), 0xFFFFFFFEu) << "a resolved stub hands back its export's answer";
    EXPECT_EQ(capture.lines(), Strings{});

    // Found library, missing export: the loader's line goes to the logging
    // service, the stub's own line to the debugger output; the process error
    // number is 15.
    const size_t before = fake.logCount();
    EXPECT_EQ(ZOVConfigurationServiceCreate("config.xml"), nullptr);
    EXPECT_EQ(capture.lines(),
              Strings{debuggerLine("config", "failed to find C_ZOVConfigurationServiceCreate, (Errno = 15)")});
    EXPECT_EQ(ZOVErrnoServiceErrno(ZOVErrnoServiceCreate()), ZOV_ERRNO_NOT_LOADED);
    ASSERT_EQ(fake.logCount(), before + 1);
    EXPECT_STREQ(fake.log(before).categoryText, "ServiceLoader");
    EXPECT_EQ(fake.log(before).level, 2);
    EXPECT_STREQ(fake.log(before).message, "Unable to locate symbol C_ZOVConfigurationServiceCreate in zovservices.dll");

    // No such export in this library: every call fails and says so.
    capture.clear();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(EULA_AskToAcceptEULA(&eulaService, 1, &state), ZOV_ERR_BAD_LOAD);
    EXPECT_EQ(capture.lines(), Strings(2, failureLine(line_EULA, "C_EULA_AskToAcceptEULA")));
    EXPECT_EQ(fake.logCount(), before + 3);
    EXPECT_STREQ(fake.log(before + 2).message, "Unable to locate symbol C_EULA_AskToAcceptEULA in zovservices.dll");
}

TEST(ClientStubs, ResolvedStubsPassEveryArgumentAndAnswerUnchanged) {
    zovtest::TempFolder folder;
    zovtest::copyBinary(folder, "fake_base\\zovservices.dll", "zovservices.dll");
    zovtest::RelocatedChild child(folder, "ClientStubs.DISABLED_ChildWithAStandIn");
    EXPECT_EQ(child.wait(), 0);
}

}  // namespace
