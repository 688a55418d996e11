// What the loader's tests share: a fresh current folder and a fresh folder to
// search per test, full paths as the platform makes them, copies of the probe
// libraries and a look at whether a file is loaded.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/loader/service_loader.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

namespace loadertest {

using Strings = std::vector<std::string>;

inline std::string fullPath(const std::string& path) {
    wchar_t buffer[4096];
    DWORD n = GetFullPathNameW(zovtest::widen(path).c_str(), 4096, buffer, nullptr);
    return zovtest::narrow(std::wstring(buffer, n));
}

inline bool isLoaded(const std::string& path) { return GetModuleHandleW(zovtest::widen(path).c_str()) != nullptr; }

// 'A' or 'B': which probe the address belongs to.
inline int identity(ServiceLoader::SymbolAddress address) {
    return address ? reinterpret_cast<int (*)()>(address)() : 0;
}

// Puts probe 'A' or 'B' into folder under the given file name.
inline void placeProbe(const zovtest::TempFolder& folder, char which, const std::string& asName) {
    zovtest::copyBinary(folder, which == 'A' ? "loader_probe_a.dll" : "loader_probe_b.dll", asName);
}

// A loader that searches `folder` after its default folder, as a caller that
// adds a search path explicitly has it.
class SearchingLoader : public ServiceLoader {
public:
    explicit SearchingLoader(const zovtest::TempFolder& folder) { addSearchPath(folder.path()); }
};

// Each test runs with a current folder of its own, given back before the
// folder goes, and a folder `added` that its loaders search when asked to.
class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() { SetCurrentDirectoryW(zovtest::widen(current.path()).c_str()); }
    ~LoaderTest() override { SetCurrentDirectoryW(zovtest::widen(zovtest::exeDirectory()).c_str()); }

    zovtest::TempFolder current{"zov cwd \xC3\xA9t\xC3\xA9"};
    zovtest::TempFolder added{"zov added \xC3\xA9"};
};

}  // namespace loadertest
