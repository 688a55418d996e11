// The paths of the EULA workflow reach the launcher whole when the
// installation lies in folders whose names take more bytes in UTF-8 than
// units in UTF-16 (CJK names take three bytes a character).
#include <gtest/gtest.h>
#include <windows.h>
#include <winternl.h>
#include <zovservices.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "support/library_copy.h"
#include "support/process.h"
#include "support/relocated_child.h"
#include "uiswitch_fixture.h"

namespace {

using uiswitchtest::UISwitchFixture;

// `count` folders of 30 CJK characters each, one inside the other, every
// folder with characters of its own.
std::string cjkFolders(int count) {
    std::string relative;
    for (int level = 0; level < count; ++level) {
        if (level > 0) relative += '\\';
        for (int i = 0; i < 30; ++i) {
            const unsigned codePoint = 0x4E00u + static_cast<unsigned>(level * 30 + i);
            relative += static_cast<char>(0xE0 | (codePoint >> 12));
            relative += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            relative += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return relative;
}

size_t utf16Units(const std::string& utf8) { return zovtest::widen(utf8).size(); }

// The value of the pair `key` of a launch; fails the test when it is missing.
std::string pairValue(const zovtest::JournalEntry& launch, const std::string& key) {
    for (const auto& pair : launch.pairs) {
        if (pair.first == key) return pair.second;
    }
    ADD_FAILURE() << "no pair " << key;
    return {};
}

// A launch of the EULA workflow: no record can be chosen and the install time
// is long past, so the display is needed and the launcher is called.
uint32_t launchEULAWorkflow(ZOVUISwitchServiceRef ui) {
    C_ZOVUISwitchServiceSetMode(ui, ZOV_UISWITCH_MODE_LAUNCHER);
    const int64_t longAgo = static_cast<int64_t>(std::time(nullptr)) - 10 * 129600;
    return C_ZOVUISwitchShowEULA(ui, nullptr, longAgo, "TST1", "en_US", 0, 0, 0, nullptr, false);
}

// Run as a copy of this executable placed in a deep folder: the launcher's
// journal and the stores are those of the parent, named in the environment.
TEST(UISwitchLaunchPath, DISABLED_ChildLaunchesTheEULAWorkflow) {
    zovtest::Held ui{C_ZOVUISwitchServiceCreate()};
    ASSERT_NE(ui.get(), nullptr);
    EXPECT_EQ(launchEULAWorkflow(ui.get()), 2u);
}

TEST_F(UISwitchFixture, ExecutablePathOfMoreBytesThanUnitsReachesTheLauncherWhole) {
    const std::string self = zovtest::selfPath();
    const std::string relative = cjkFolders(3);
    folder.makeDirectory(relative);
    // The child imports the library from its own folder, and the library
    // finds the launcher and the database library beside itself.
    for (const char* binary : {"zovservices.dll", "Quenza_Zelth_Launcher.dll", "quenza_marl.dll"}) {
        zovtest::copyBinary(folder, binary, relative + "\\" + binary);
    }
    const std::string expected = folder.file(relative) + self.substr(self.find_last_of("\\/"));
    ASSERT_LT(utf16Units(expected), 260u);
    ASSERT_GT(expected.size(), 259u);

    zovtest::RelocatedChild child(folder.file(relative), "UISwitchLaunchPath.DISABLED_ChildLaunchesTheEULAWorkflow");
    ASSERT_EQ(child.wait(), 0);
    const auto calls = launches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(pairValue(calls[0], "AppLaunchPath"), expected);
}

// The name of this process's executable as the loader records it, changed
// for the life of the object.
class RecordedExecutableName {
public:
    explicit RecordedExecutableName(const std::wstring& name) : name_(name) {
        using Query = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
        const auto query = reinterpret_cast<Query>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
        PROCESS_BASIC_INFORMATION basic = {};
        if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return;
        const HMODULE self = GetModuleHandleW(nullptr);
        LIST_ENTRY* const modules = &basic.PebBaseAddress->Ldr->InMemoryOrderModuleList;
        for (LIST_ENTRY* link = modules->Flink; link != modules; link = link->Flink) {
            auto* entry = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
            if (entry->DllBase != self) continue;
            entry_ = entry;
            original_ = entry->FullDllName;
            const auto bytes = static_cast<USHORT>(name_.size() * sizeof(wchar_t));
            entry->FullDllName.Length = bytes;
            entry->FullDllName.MaximumLength = static_cast<USHORT>(bytes + sizeof(wchar_t));
            entry->FullDllName.Buffer = name_.data();
            return;
        }
    }
    ~RecordedExecutableName() {
        if (entry_) entry_->FullDllName = original_;
    }
    RecordedExecutableName(const RecordedExecutableName&) = delete;
    RecordedExecutableName& operator=(const RecordedExecutableName&) = delete;
    bool applied() const { return entry_ != nullptr; }

private:
    std::wstring name_;
    LDR_DATA_TABLE_ENTRY* entry_ = nullptr;
    UNICODE_STRING original_ = {};
};

// Wine will not start a process from a path of more than 260 UTF-16 units,
// though Windows with long paths enabled does; such a name is put in the
// loader's record of this executable instead, where the platform's name
// query reads it.
TEST_F(UISwitchFixture, ExecutablePathBeyond260UnitsReachesTheLauncherWhole) {
    const std::string longName = folder.file(cjkFolders(7)) + "\\w.exe";
    ASSERT_GT(utf16Units(longName), 260u);
    {
        RecordedExecutableName recorded(zovtest::widen(longName));
        ASSERT_TRUE(recorded.applied());
        ASSERT_EQ(zovtest::selfPath(), longName);
        EXPECT_EQ(launchEULAWorkflow(ui()), 2u);
    }
    const auto calls = launches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(pairValue(calls[0], "AppLaunchPath"), longName);
}

TEST_F(UISwitchFixture, DriverConfigPathLongerThanItsFirstBufferGivesTheWholeFolder) {
    folder.write("app config.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n"
                 "  <Payload quenzaCode=\"APP-1\">\n    <Data key=\"TOLV_APP\">Quenza</Data>\n  </Payload>\n"
                 "</Configuration>\n");
    zovtest::Held config{C_ZOVConfigurationServiceCreate(folder.file("app config.xml").c_str())};
    ASSERT_NE(config.get(), nullptr);
    C_ZOVConfigurationServiceSetDefaultConfigurationService(config.get());

    // The driver's configuration as the installer records it; the folders
    // need not exist for their name to be taken apart.
    struct Case {
        const char* name;
        int folders;
        size_t moreBytesThan;
        bool beyondShortPaths;  // 260 UTF-16 units or more
    };
    const Case cases[] = {
        {"more than 511 bytes in fewer than 260 units", 6, 511, false},
        {"more than 1024 bytes", 12, 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string driverFolder = folder.file("Common Files\\" + cjkFolders(c.folders));
        const std::string driverConfig = driverFolder + "\\config.xml";
        ASSERT_GT(driverConfig.size(), c.moreBytesThan);
        ASSERT_EQ(utf16Units(driverConfig) >= 260, c.beyondShortPaths);
        {
            zovtest::Held nlx{C_ZOVNLXServiceCreate()};
            ASSERT_EQ(C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx.get(), driverConfig.c_str(), "ZOVConfigPath",
                                                               "APP-1", true),
                      ZOV_OK);
        }
        const size_t before = launches().size();
        EXPECT_EQ(launchEULAWorkflow(ui()), 2u);
        const auto calls = launches();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(pairValue(calls.back(), "AppDriverZOVPath"), driverFolder);
    }
    C_ZOVConfigurationServiceSetDefaultConfigurationService(nullptr);
}

}  // namespace
