#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/folders.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

using zovtest::TempFolder;
using zovtest::narrow;
using zovtest::widen;

namespace {

std::string shellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) return "<none>";
    return narrow(path);
}

std::string folderOf(uint32_t kind) {
    char out[zovPathBufferSize];
    return specialFolderPath(out, kind) ? std::string(out) : "<null>";
}

TEST(Folders, KindsMapToTheirSpecialFolders) {
    std::string common = shellFolder(CSIDL_PROGRAM_FILES_COMMON);
    std::string x86 = shellFolder(CSIDL_PROGRAM_FILES_COMMONX86);
    std::string appData = shellFolder(CSIDL_COMMON_APPDATA);
    ASSERT_NE(common, "<none>");
    EXPECT_EQ(folderOf(1), common);
    EXPECT_EQ(folderOf(3), common);
    EXPECT_EQ(folderOf(255), appData);
    for (uint32_t kind : {0u, 2u, 4u, 254u, 256u, 0xFFFFFFFFu}) EXPECT_EQ(folderOf(kind), x86) << kind;
}

TEST(Folders, SpecialFolderPathZeroesTheRestOfTheBuffer) {
    char out[zovPathBufferSize];
    std::memset(out, 'x', sizeof out);
    ASSERT_EQ(specialFolderPath(out, 255), out);
    size_t length = std::strlen(out);
    for (size_t i = length; i < sizeof out; ++i) ASSERT_EQ(out[i], '\0') << i;
}

// A platform double: fails for the x86 folder, answers `root` for the others.
std::vector<int> asked;
std::string root;
long withoutX86Folder(int csidl, wchar_t* path) {
    asked.push_back(csidl);
    if ((csidl & ~CSIDL_FLAG_CREATE) == CSIDL_PROGRAM_FILES_COMMONX86) return E_FAIL;
    std::wstring wide = widen(root + (csidl == (CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE) ? "\\data" : "\\common"));
    std::wmemcpy(path, wide.c_str(), wide.size() + 1);
    return S_OK;
}
long alwaysFails(int csidl, wchar_t*) {
    asked.push_back(csidl);
    return E_FAIL;
}

TEST(Folders, MissingX86FolderFallsBackToCommonProgramFilesOnce) {
    root = "C:\\fake";
    asked.clear();
    char out[zovPathBufferSize];
    ASSERT_EQ(specialFolderPath(out, 2, withoutX86Folder), out);
    EXPECT_EQ(std::string(out), "C:\\fake\\common");
    EXPECT_EQ(asked, (std::vector<int>{CSIDL_PROGRAM_FILES_COMMONX86 | CSIDL_FLAG_CREATE,
                                       CSIDL_PROGRAM_FILES_COMMON | CSIDL_FLAG_CREATE}));
    // Only the x86 folder is retried.
    asked.clear();
    EXPECT_EQ(specialFolderPath(out, 255, alwaysFails), nullptr);
    EXPECT_EQ(asked.size(), 1u);
    asked.clear();
    EXPECT_EQ(specialFolderPath(out, 7, alwaysFails), nullptr);
    EXPECT_EQ(asked.size(), 2u);
}

TEST(Folders, CompanyFolderUnderCommonAppDataIsCreatedWhenMissing) {
    std::string expected = shellFolder(CSIDL_COMMON_APPDATA) + "\\Quenza";
    // Start without it where nobody else keeps anything in it yet.
    RemoveDirectoryW(widen(expected).c_str());
    char out[zovPathBufferSize];
    ASSERT_EQ(companyFolderPath(out, 255), out);
    EXPECT_EQ(std::string(out), expected);
    DWORD attributes = GetFileAttributesW(widen(expected).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // Present now: the same answer.
    ASSERT_EQ(companyFolderPath(out, 255), out);
    EXPECT_EQ(std::string(out), expected);
}

TEST(Folders, CompanyAndEnsuredFoldersAreMadeOneLevelDeep) {
    TempFolder folder;
    folder.makeDirectory("common");
    root = folder.path();
    char out[zovPathBufferSize];
    ASSERT_EQ(companyFolderPath(out, 1, withoutX86Folder), out);
    EXPECT_EQ(std::string(out), folder.file("common\\Quenza"));
    EXPECT_TRUE(folder.exists("common\\Quenza"));

    // "data" is missing: ensureSpecialFolder makes it, companyFolderPath
    // would need two levels for a missing parent and fails.
    EXPECT_EQ(companyFolderPath(out, 255, withoutX86Folder), nullptr);
    EXPECT_FALSE(folder.exists("data"));
    ASSERT_EQ(ensureSpecialFolder(out, 255, withoutX86Folder), out);
    EXPECT_EQ(std::string(out), folder.file("data"));
    EXPECT_TRUE(folder.exists("data"));
    EXPECT_EQ(companyFolderPath(out, 5, alwaysFails), nullptr);
    EXPECT_EQ(ensureSpecialFolder(out, 5, alwaysFails), nullptr);
    EXPECT_EQ(specialFolderPath(nullptr, 1), nullptr);
}

std::string exePath() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return narrow(std::wstring(path, n));
}

TEST(Folders, ModulePathIsTheModuleHoldingTheCode) {
    // Linked into this executable, the code's module is the executable.
    char out[zovPathBufferSize];
    ASSERT_EQ(modulePath(out), out);
    EXPECT_EQ(std::string(out), exePath());
    ASSERT_EQ(moduleDirectory(out), out);
    EXPECT_EQ(std::string(out), zovtest::exeDirectory());
    EXPECT_EQ(modulePath(nullptr), nullptr);
    EXPECT_EQ(moduleDirectory(nullptr), nullptr);
}

TEST(Folders, InsideADllModuleLocationIsTheDllsNotTheHosts) {
    TempFolder folder;
    zovtest::copyBinary(folder, "zov_module_probe.dll");
    zovtest::LoadedLibrary probe(folder.file("zov_module_probe.dll"));
    using Probe = char* (*)(char*);
    char out[zovPathBufferSize];
    ASSERT_EQ(probe.get<Probe>("probeModulePath")(out), out);
    EXPECT_EQ(std::string(out), folder.file("zov_module_probe.dll"));
    ASSERT_EQ(probe.get<Probe>("probeModuleDirectory")(out), out);
    EXPECT_EQ(std::string(out), folder.path());
}

}  // namespace
