// The ten functions as a caller sees them: stores created or not, reads,
// writes, listings, handle checks, and where the stores live.
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "marl_fixture.h"
#include "support/import_patch.h"

namespace marltest {
namespace {

Strings exportedNames(HMODULE module) {
    auto base = reinterpret_cast<const uint8_t*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    Strings out;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) out.push_back(reinterpret_cast<const char*>(base + names[i]));
    std::sort(out.begin(), out.end());
    return out;
}

class MarlApiTest : public MarlTest {};

TEST_F(MarlApiTest, ExportsExactlyTheTenFunctions) {
    EXPECT_EQ(exportedNames(module()),
              (Strings{"nlxCloseSession", "nlxGetDomainData", "nlxGetDomainDataKeys", "nlxGetDomainDataSubdomains",
                       "nlxOpenCacheSession", "nlxOpenSession", "nlxOpenSessionNoCreate", "nlxRemoveDomainData",
                       "nlxSessionCommit", "nlxSetDomainData"}));
}

TEST_F(MarlApiTest, MasterStoreIsCreatedOnlyByTheCreatingOpen) {
    NLXSession s = reinterpret_cast<NLXSession>(0x1234);
    EXPECT_EQ(api().openSessionNoCreate(&s), MARL_ERR_NOT_FOUND);
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(fileExists(masterFile()));
    EXPECT_FALSE(fileExists(root().file("master st\xC3\xBCre"))) << "a failed open makes no folders";

    s = open();
    EXPECT_TRUE(fileExists(masterFile())) << "folders and file made";
    EXPECT_EQ(api().set(s, "CODE", "Key", "v"), MARL_OK);
    close(s);

    // A fresh load knows nothing of the earlier one but finds the file.
    unload();
    load();
    NLXSession again = nullptr;
    ASSERT_EQ(api().openSessionNoCreate(&again), MARL_OK);
    EXPECT_EQ(api().value(again, "CODE", "Key"), "v");
    close(again);
}

TEST_F(MarlApiTest, CacheStoreIsCreatedOnFirstOpenAndKeepsItsOwnData) {
    NLXSession cache = openCache();
    EXPECT_TRUE(fileExists(cacheFile()));
    EXPECT_FALSE(fileExists(masterFile()));
    NLXSession master = open();
    EXPECT_EQ(api().set(cache, "EULA", "EULA_ACCEPTED", "1"), MARL_OK);
    EXPECT_EQ(api().set(master, "EULA", "EULA_ACCEPTED", "0"), MARL_OK);
    EXPECT_EQ(api().value(cache, "EULA", "EULA_ACCEPTED"), "1");
    EXPECT_EQ(api().value(master, "EULA", "EULA_ACCEPTED"), "0");
    EXPECT_EQ(api().remove(cache, "EULA", "EULA_ACCEPTED"), MARL_OK);
    EXPECT_EQ(api().value(master, "EULA", "EULA_ACCEPTED"), "0");
    close(cache);
    close(master);
}

TEST_F(MarlApiTest, ReadYourWriteReplaceAndRemove) {
    const std::string big(1 << 20, 'x');
    struct Case {
        const char* subdomain;
        const char* key;
        std::string value;
    } const cases[] = {
        {"CODE", "plain", "value"},
        {"CODE", "empty", ""},
        {"CODE{|}en_US", "Key{|}Property", "a{|}b"},
        {"Gr\xC3\xBC\xC3\x9F" "e", "\xE6\x97\xA5\xE6\x9C\xAC", "\xC3\xBC" " with blanks "},
        {"", "", "empty names are names"},
        {"CODE", "big", big},
    };
    NLXSession s = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subdomain) + "/" + c.key);
        EXPECT_EQ(api().value(s, c.subdomain, c.key), "<rc 8>");
        ASSERT_EQ(api().set(s, c.subdomain, c.key, c.value.c_str()), MARL_OK);
        EXPECT_EQ(api().value(s, c.subdomain, c.key), c.value);
        ASSERT_EQ(api().set(s, c.subdomain, c.key, "replaced"), MARL_OK);
        EXPECT_EQ(api().value(s, c.subdomain, c.key), "replaced");
    }
    // Keys are exact: no case folding, no prefix matching, no trimming.
    EXPECT_EQ(api().value(s, "code", "plain"), "<rc 8>");
    EXPECT_EQ(api().value(s, "CODE", "Plain"), "<rc 8>");
    EXPECT_EQ(api().value(s, "CODE", "plai"), "<rc 8>");
    EXPECT_EQ(api().value(s, "CODE{|}en_U", "Key{|}Property"), "<rc 8>");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subdomain) + "/" + c.key);
        EXPECT_EQ(api().remove(s, c.subdomain, c.key), MARL_OK);
        EXPECT_EQ(api().value(s, c.subdomain, c.key), "<rc 8>");
        EXPECT_EQ(api().remove(s, c.subdomain, c.key), MARL_ERR_NOT_FOUND) << "nothing left to remove";
    }
    close(s);
}

TEST_F(MarlApiTest, ListingsAreSortedDistinctAndTreatCompoundNamesAsText) {
    NLXSession s = open();
    EXPECT_EQ(api().subdomains(s), Strings{}) << "an empty store lists no subdomains, with 0";
    for (const char* key : {"b", "a{|}p", "a", "", "B"}) ASSERT_EQ(api().set(s, "CODE", key, "1"), MARL_OK);
    ASSERT_EQ(api().set(s, "CODE{|}en_US", "only", "1"), MARL_OK);
    ASSERT_EQ(api().set(s, "A", "k", "1"), MARL_OK);
    ASSERT_EQ(api().set(s, "CODEX", "k", "1"), MARL_OK);

    EXPECT_EQ(api().keys(s, "CODE"), (Strings{"", "B", "a", "a{|}p", "b"})) << "byte order";
    EXPECT_EQ(api().keys(s, "CODE{|}en_US"), Strings{"only"});
    EXPECT_EQ(api().subdomains(s), (Strings{"A", "CODE", "CODEX", "CODE{|}en_US"}));

    // A subdomain exists while it holds a key.
    EXPECT_EQ(api().keys(s, "missing"), Strings{"<rc 8>"});
    EXPECT_EQ(api().remove(s, "CODE{|}en_US", "only"), MARL_OK);
    EXPECT_EQ(api().keys(s, "CODE{|}en_US"), Strings{"<rc 8>"});
    EXPECT_EQ(api().subdomains(s), (Strings{"A", "CODE", "CODEX"}));
    close(s);
}

TEST_F(MarlApiTest, HandedOutValuesAndArraysStayUnchangedUntilTheThreadsNextReadOfTheirKind) {
    NLXSession s = open();
    ASSERT_EQ(api().set(s, "S", "k1", "first"), MARL_OK);
    ASSERT_EQ(api().set(s, "S", "k2", "second"), MARL_OK);
    char* value = nullptr;
    char** keys = nullptr;
    char** subdomains = nullptr;
    ASSERT_EQ(api().getDomainData(s, 1, "S", "k1", &value), MARL_OK);
    ASSERT_EQ(api().getDomainDataKeys(s, 1, "S", &keys), MARL_OK);

    // Walk the keys while removing them, the way a caller empties a subdomain.
    for (char** k = keys; *k; ++k) EXPECT_EQ(api().remove(s, "S", *k), MARL_OK) << *k;
    ASSERT_EQ(api().set(s, "T", "k1", "other"), MARL_OK);
    // Other threads reading and listing through the same session take nothing
    // away from this one.
    std::thread other([&] {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(api().value(s, "T", "k1"), "other");
            EXPECT_EQ(api().keys(s, "T"), Strings{"k1"});
        }
    });
    other.join();
    EXPECT_STREQ(value, "first");
    EXPECT_EQ(toStrings(keys), (Strings{"k1", "k2"}));

    // A value read does not end the thread's array, nor a listing its value.
    ASSERT_EQ(api().getDomainData(s, 1, "T", "k1", &value), MARL_OK);
    EXPECT_STREQ(value, "other");
    EXPECT_EQ(toStrings(keys), (Strings{"k1", "k2"}));
    ASSERT_EQ(api().getDomainDataSubdomains(s, 1, &subdomains), MARL_OK);
    EXPECT_EQ(toStrings(subdomains), Strings{"T"});
    EXPECT_STREQ(value, "other");
    EXPECT_EQ(api().keys(s, "S"), Strings{"<rc 8>"});
    close(s);
}

TEST_F(MarlApiTest, NullClosedAndUnknownHandlesAnswer9) {
    NLXSession closed = open();
    close(closed);
    int local = 0;
    NLXSession live = open();
    const NLXSession bad[] = {
        nullptr,
        closed,
        reinterpret_cast<NLXSession>(&local),
        reinterpret_cast<NLXSession>(uintptr_t(0x1234)),
        reinterpret_cast<NLXSession>(~uintptr_t(0)),
        reinterpret_cast<NLXSession>(reinterpret_cast<uintptr_t>(live) + 16),
        reinterpret_cast<NLXSession>(reinterpret_cast<uintptr_t>(live) + 1),
    };
    for (NLXSession h : bad) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
        char* value = nullptr;
        char** array = nullptr;
        EXPECT_EQ(api().closeSession(h), MARL_ERR_INVALID_SESSION);
        EXPECT_EQ(api().sessionCommit(h), MARL_ERR_INVALID_SESSION);
        EXPECT_EQ(api().getDomainData(h, 1, "S", "k", &value), MARL_ERR_INVALID_SESSION);
        EXPECT_EQ(api().setDomainData(h, 1, "S", "k", "v"), MARL_ERR_INVALID_SESSION);
        EXPECT_EQ(api().removeDomainData(h, 1, "S", "k"), MARL_ERR_INVALID_SESSION);
        EXPECT_EQ(api().getDomainDataKeys(h, 1, "S", &array), MARL_ERR_INVALID_SESSION);
        EXPECT_EQ(api().getDomainDataSubdomains(h, 1, &array), MARL_ERR_INVALID_SESSION);
    }
    EXPECT_EQ(local, 0);
    EXPECT_EQ(api().set(live, "S", "k", "v"), MARL_OK) << "the live session is untouched";
    close(live);
    EXPECT_EQ(api().closeSession(live), MARL_ERR_INVALID_SESSION) << "a second close";
}

TEST_F(MarlApiTest, BadArgumentsAnswer10) {
    EXPECT_EQ(api().openSession(nullptr), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().openSessionNoCreate(nullptr), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().openCacheSession(nullptr), MARL_ERR_PARAMETER);
    NLXSession s = open();
    char* value = nullptr;
    char** array = nullptr;
    for (int32_t kind : {0, 2, -1, 0x7FFFFFFF}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(api().getDomainData(s, kind, "S", "k", &value), MARL_ERR_PARAMETER);
        EXPECT_EQ(api().setDomainData(s, kind, "S", "k", "v"), MARL_ERR_PARAMETER);
        EXPECT_EQ(api().removeDomainData(s, kind, "S", "k"), MARL_ERR_PARAMETER);
        EXPECT_EQ(api().getDomainDataKeys(s, kind, "S", &array), MARL_ERR_PARAMETER);
        EXPECT_EQ(api().getDomainDataSubdomains(s, kind, &array), MARL_ERR_PARAMETER);
    }
    EXPECT_EQ(api().getDomainData(s, 1, nullptr, "k", &value), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().getDomainData(s, 1, "S", nullptr, &value), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().getDomainData(s, 1, "S", "k", nullptr), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().setDomainData(s, 1, nullptr, "k", "v"), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().setDomainData(s, 1, "S", nullptr, "v"), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().setDomainData(s, 1, "S", "k", nullptr), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().removeDomainData(s, 1, nullptr, "k"), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().removeDomainData(s, 1, "S", nullptr), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().getDomainDataKeys(s, 1, nullptr, &array), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().getDomainDataKeys(s, 1, "S", nullptr), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().getDomainDataSubdomains(s, 1, nullptr), MARL_ERR_PARAMETER);
    EXPECT_EQ(api().subdomains(s), Strings{}) << "nothing was written";
    close(s);
}

TEST_F(MarlApiTest, WritesAreKeptWithoutCommitAndCommitKeepsTheSessionOpen) {
    NLXSession s = open();
    ASSERT_EQ(api().set(s, "S", "before", "1"), MARL_OK);
    EXPECT_EQ(api().sessionCommit(s), MARL_OK);
    EXPECT_EQ(api().sessionCommit(s), MARL_OK);
    ASSERT_EQ(api().set(s, "S", "after", "2"), MARL_OK);
    close(s);
    // A second session sees them at once, and so does the next load.
    NLXSession other = openCache();
    close(other);
    unload();
    load();
    NLXSession again = open();
    EXPECT_EQ(api().value(again, "S", "before"), "1");
    EXPECT_EQ(api().value(again, "S", "after"), "2");
    close(again);
}

TEST_F(MarlApiTest, EnvironmentMovesTheStoresForTheNextOpen) {
    NLXSession first = open();
    ASSERT_EQ(api().set(first, "S", "k", "first"), MARL_OK);
    {
        const std::string elsewhere = root().file("elsewhere");
        zovtest::ScopedEnv moved("QUENZA_MARL_MASTER_DIR", elsewhere.c_str());
        NLXSession s = nullptr;
        EXPECT_EQ(api().openSessionNoCreate(&s), MARL_ERR_NOT_FOUND);
        s = open();
        EXPECT_TRUE(fileExists(elsewhere + "\\master.db"));
        EXPECT_EQ(api().value(s, "S", "k"), "<rc 8>");
        EXPECT_EQ(api().value(first, "S", "k"), "first") << "an open session stays on its store";
        close(s);
    }
    NLXSession back = nullptr;
    ASSERT_EQ(api().openSessionNoCreate(&back), MARL_OK);
    EXPECT_EQ(api().value(back, "S", "k"), "first");
    close(back);
    close(first);
}

TEST_F(MarlApiTest, AStoreFolderThatCannotBeMadeAnswers4) {
    root().write("a file", "not a folder");
    zovtest::ScopedEnv master("QUENZA_MARL_MASTER_DIR", root().file("a file\\below").c_str());
    zovtest::ScopedEnv cache("QUENZA_MARL_CACHE_DIR", root().file("a file\\below").c_str());
    NLXSession s = reinterpret_cast<NLXSession>(0x1234);
    EXPECT_EQ(api().openSession(&s), MARL_ERR_DISK);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(api().openCacheSession(&s), MARL_ERR_DISK);
    EXPECT_EQ(api().openSessionNoCreate(&s), MARL_ERR_NOT_FOUND);
}

std::string specialFolder(int csidl) {
    wchar_t buf[MAX_PATH];
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf)));
    return zovtest::narrow(buf);
}

TEST_F(MarlApiTest, DefaultLocationsAreBelowQuenzaInTheApplicationDataFolders) {
    const std::string master = specialFolder(CSIDL_COMMON_APPDATA) + "\\Quenza\\MARL\\master.db";
    const std::string cache = specialFolder(CSIDL_LOCAL_APPDATA) + "\\Quenza\\MARL\\cache.db";
    {
        zovtest::ScopedEnv noMaster("QUENZA_MARL_MASTER_DIR", nullptr);
        zovtest::ScopedEnv noCache("QUENZA_MARL_CACHE_DIR", "");
        close(open());
        close(openCache());
        EXPECT_TRUE(fileExists(master)) << master;
        EXPECT_TRUE(fileExists(cache)) << cache;
        EXPECT_FALSE(fileExists(masterFile()));
    }
    unload();
    for (const std::string& file : {master, cache}) {
        for (const char* suffix : {"", "-wal", "-shm"}) zovtest::removeTree(file + suffix);
    }
}

// The user's Local AppData folder as a new or service profile has it: not
// there until a lookup asks for it to be made, answered as the system answers
// (the path, with "file not found", when the folder is missing and the
// lookup does not ask for it to be made). Other folders are the system's.
namespace newProfile {
using Lookup = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
Lookup system = nullptr;
std::wstring localAppData;
bool profileUnavailable = false;  // even a lookup that asks to make it fails
std::vector<int> asked;

HRESULT WINAPI lookup(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path) {
    if ((csidl & ~CSIDL_FLAG_MASK) != CSIDL_LOCAL_APPDATA) return system(owner, csidl, token, flags, path);
    asked.push_back(csidl);
    if (profileUnavailable) return E_FAIL;
    lstrcpynW(path, localAppData.c_str(), MAX_PATH);
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return S_OK;
    if (!(csidl & CSIDL_FLAG_CREATE)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return SHCreateDirectoryExW(nullptr, path, nullptr) == ERROR_SUCCESS ? S_OK : E_FAIL;
}
}  // namespace newProfile

TEST_F(MarlApiTest, TheCacheStoreIsMadeWhereTheUsersLocalAppDataIsNotThereYet) {
    zovtest::ScopedEnv noCache("QUENZA_MARL_CACHE_DIR", nullptr);
    newProfile::localAppData = zovtest::widen(root().file("new profile\\AppData\\Local"));
    const std::string cacheStore = root().file("new profile\\AppData\\Local\\Quenza\\MARL\\cache.db");
    zovtest::ImportPatch patch("SHGetFolderPathW", reinterpret_cast<void*>(&newProfile::lookup), module());
    ASSERT_TRUE(patch.applied());
    newProfile::system = reinterpret_cast<newProfile::Lookup>(patch.original());

    // A lookup that fails is not kept: once the profile can be had, the next
    // open finds it.
    newProfile::profileUnavailable = true;
    NLXSession s = reinterpret_cast<NLXSession>(0x1234);
    EXPECT_EQ(api().openCacheSession(&s), MARL_ERR_DISK);
    EXPECT_EQ(s, nullptr);
    newProfile::profileUnavailable = false;

    s = openCache();
    EXPECT_EQ(api().set(s, "S", "k", "v"), MARL_OK);
    close(s);
    EXPECT_TRUE(fileExists(cacheStore)) << cacheStore;
    s = openCache();
    EXPECT_EQ(api().value(s, "S", "k"), "v");
    close(s);
    EXPECT_NE(std::find(newProfile::asked.begin(), newProfile::asked.end(), CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE),
              newProfile::asked.end())
        << "the open that creates the store asks for the folder to be made";
}

}  // namespace
}  // namespace marltest
