// Stubs that find nothing. The cases run in a copy of this executable in a
// folder of its own: the loader looks beside the code that runs it, so there
// is no zovservices.dll to find, or only a file that is not a library.
#include <gtest/gtest.h>

#include "runtime/loader/client_stubs.h"
#include "support/debug_capture.h"
#include "support/relocated_child.h"
#include "support/temp_folder.h"
#include "tests/stubs/stub_cases.h"

using namespace stubtest;
using zovtest::DebugCapture;

namespace {

std::string ownFolderFile(const std::string& name) {
    wchar_t buffer[4096];
    DWORD n = GetFullPathNameW(zovtest::widen(zovtest::exeDirectory() + "\\" + name).c_str(), 4096, buffer, nullptr);
    return zovtest::narrow(std::wstring(buffer, n));
}

TEST(ClientStubs, DISABLED_ChildWithoutTheBaseLibrary) {
    DebugCapture capture;
    // The first stub call builds the loader, which says why nothing will be found.
    EXPECT_EQ(ZOVRetain(nullptr), nullptr);
    EXPECT_EQ(capture.lines(), (Strings{debuggerLine("ServiceLoader", "Failed to find zovservices.dll"),
                                        debuggerLine("ServiceLoader", "ERROR: base services library failed to load"),
                                        failureLine(line_OBJ, "C_ZOVRetain")}));

    // Every stub of the declaration list, with zeros for its arguments.
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing)         \
    capture.clear();                                                                    \
    EXPECT_EQ(callWithZeros(&zov_stub_for::name), (result)(onMissing)) << #name;        \
    EXPECT_EQ(capture.lines(), linesWithNothingFound(line_##family, #name)) << #name;
#define ZOV_VFN(family, name, params, args, nullKind)                                   \
    capture.clear();                                                                    \
    callWithZeros(&zov_stub_for::name);                                                 \
    EXPECT_EQ(capture.lines(), linesWithNothingFound(line_##family, #name)) << #name;
#define ZOV_VARIADIC(family, name, params)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)                 \
    capture.clear();                                                                    \
    EXPECT_EQ(callWithZeros(&name), (result)(onMissing)) << #name;                      \
    EXPECT_EQ(capture.lines(), linesWithNothingFound(line_##family, "C_" #name)) << #name;
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN

    // By their own names, and the variadic log calls, whatever the level.
    capture.clear();
    EXPECT_EQ(ZOVGetTypeID(nullptr), 0u) << "not 0xFFFFFFFF, the export's answer for NULL";
    EXPECT_EQ(ZOVErrnoServiceErrno(nullptr), ZOV_ERRNO_NOT_LOADED);
    EXPECT_EQ(ZOVStringListIndexOfString(nullptr, "x"), 0u);
    EXPECT_EQ(EULA_AskToAcceptEULA(nullptr, 0, nullptr), ZOV_ERR_BAD_LOAD);
    EXPECT_EQ(capture.lines(), (Strings{failureLine(line_OBJ, "C_ZOVGetTypeID"),
                                        failureLine(line_ERR, "C_ZOVErrnoServiceErrno"),
                                        failureLine(line_LST, "C_ZOVStringListIndexOfString"),
                                        failureLine(line_EULA, "C_EULA_AskToAcceptEULA")}));
    capture.clear();
    ZOVLog(nullptr, "test", 1, "%s", "message %s", "lost");
    ZOVLog(nullptr, "test", 5, nullptr, "message");
    ZOVLogAll("test", 3, nullptr, "message");
    EXPECT_EQ(capture.lines(), (Strings{failureLine(line_LOG, "C_ZOVLogv"), failureLine(line_LOG, "C_ZOVLogv"),
                                        failureLine(line_LOG, "C_ZOVLogvAll")}));
}

TEST(ClientStubs, WithoutTheBaseLibraryEveryStubAnswersItsFailureValueAndWritesItsLine) {
    zovtest::TempFolder folder;
    zovtest::RelocatedChild child(folder, "ClientStubs.DISABLED_ChildWithoutTheBaseLibrary");
    EXPECT_EQ(child.wait(), 0);
}

TEST(ClientStubs, DISABLED_ChildWithAnUnopenableBaseLibrary) {
    const std::string openFailed =
        debuggerLine("ServiceLoader", "Failed to open library " + ownFolderFile("zovservices.dll"));
    const std::string logvMissing = failureLine(line_LOG, "C_ZOVLogv");
    DebugCapture capture;
    // Building the loader raises two lines for the logging service ("using
    // logging service now" and the failed open); delivering each fails to
    // open the library again, and that line goes to the debugger output.
    EXPECT_EQ(ZOVGetTypeID(nullptr), 0u);
    EXPECT_EQ(capture.lines(), (Strings{openFailed, logvMissing, openFailed, logvMissing,
                                        failureLine(line_OBJ, "C_ZOVGetTypeID")}));
    capture.clear();
    EXPECT_EQ(ZOVGetTypeID(nullptr), 0u);
    EXPECT_EQ(capture.lines(), (Strings{openFailed, logvMissing, failureLine(line_OBJ, "C_ZOVGetTypeID")}));
    capture.clear();
    ZOVLog(nullptr, "test", 1, nullptr, "message");
    EXPECT_EQ(capture.lines(), (Strings{openFailed, logvMissing, logvMissing}));
}

TEST(ClientStubs, ABaseLibraryThatCannotBeOpenedEndsEachCallWithoutEndlessReentry) {
    zovtest::TempFolder folder;
    folder.write("zovservices.dll", "not a library");
    zovtest::RelocatedChild child(folder, "ClientStubs.DISABLED_ChildWithAnUnopenableBaseLibrary");
    EXPECT_EQ(child.wait(), 0);
}

}  // namespace
