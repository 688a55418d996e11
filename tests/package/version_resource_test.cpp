// Every DLL the package ships carries a version resource with the project's
// version, its own file name and a description, as Explorer and installers read it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

struct VersionInfo {
    std::vector<unsigned char> data;
    const VS_FIXEDFILEINFO* fixed = nullptr;

    std::wstring text(const wchar_t* name) const {
        std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data.data(), key.c_str(), &value, &length) || !value) return L"<missing>";
        return std::wstring(static_cast<const wchar_t*>(value));
    }
};

VersionInfo readVersionInfo(const std::wstring& path) {
    VersionInfo info;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return info;
    info.data.resize(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data.data())) return info;
    void* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(info.data.data(), L"\\", &fixed, &length) && length >= sizeof(VS_FIXEDFILEINFO))
        info.fixed = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    return info;
}

TEST(VersionResource, EveryShippedDllNamesItselfAndTheProjectVersion) {
    const wchar_t* const files[] = {L"zovservices.dll", L"quenza_marl.dll", L"tevnote.dll", L"plovis.dll",
                                    L"Quenza_Zelth_Launcher.dll"};
    const std::wstring version = zovtest::widen(ZOV_VERSION);
    const DWORD versionMS = MAKELONG(ZOV_VERSION_MINOR, ZOV_VERSION_MAJOR);
    const DWORD versionLS = MAKELONG(0, ZOV_VERSION_PATCH);
    for (const wchar_t* file : files) {
        SCOPED_TRACE(zovtest::narrow(file));
        VersionInfo info = readVersionInfo(zovtest::widen(zovtest::exeDirectory()) + L"\\" + file);
        ASSERT_NE(info.fixed, nullptr);
        EXPECT_EQ(info.fixed->dwSignature, 0xFEEF04BDu);
        EXPECT_EQ(info.fixed->dwFileVersionMS, versionMS);
        EXPECT_EQ(info.fixed->dwFileVersionLS, versionLS);
        EXPECT_EQ(info.fixed->dwProductVersionMS, versionMS);
        EXPECT_EQ(info.fixed->dwProductVersionLS, versionLS);
        EXPECT_EQ(info.fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
        EXPECT_EQ(info.text(L"FileVersion"), version);
        EXPECT_EQ(info.text(L"ProductVersion"), version);
        EXPECT_EQ(info.text(L"OriginalFilename"), file);
        EXPECT_NE(info.text(L"FileDescription"), L"<missing>");
        EXPECT_NE(info.text(L"FileDescription"), L"");
    }
}

}  // namespace
