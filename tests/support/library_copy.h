// Scenarios that need a particular set of DLLs (no quenza_marl.dll, a test
// double in its place, the library under another name) lay them out in a
// fresh folder and load that copy, reaching its exports by name.
#pragma once
#include <windows.h>

#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace zovtest {

// Copies <bin>\fromName to folder\asName (asName defaults to fromName).
void copyBinary(const TempFolder& folder, const std::string& fromName, const std::string& asName = {});

// A module loaded by full path, freed when the object goes.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& utf8Path);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE handle() const { return module_; }
    FARPROC raw(const char* name) const { return GetProcAddress(module_, name); }

    // The export `name` as a function pointer of type F; fails the test when it is missing.
    template <class F>
    F get(const char* name) const {
        return reinterpret_cast<F>(reinterpret_cast<void*>(require(name)));
    }
    // The export `name` cast to the type of `prototype` (typically `&C_ZOVRetain`).
    template <class F>
    F get(const char* name, F /*prototype*/) const {
        return get<F>(name);
    }

private:
    FARPROC require(const char* name) const;
    HMODULE module_;
};

// A scenario folder with a copy of zovservices.dll under `dllName` (use another
// name to leave the library's own file absent) plus any other binaries from
// the build's bin folder, loaded from there.
class Scenario {
public:
    explicit Scenario(const std::vector<std::string>& extraBinaries = {},
                      const std::string& dllName = "zovservices.dll",
                      const std::string& folderHint = "zov scen\xC3\xA1rio");
    const TempFolder& folder() const { return folder_; }
    LoadedLibrary& library() { return *library_; }
    template <class F>
    F get(const char* name) const { return library_->get<F>(name); }
    template <class F>
    F get(const char* name, F prototype) const { return library_->get(name, prototype); }

private:
    TempFolder folder_;
    std::unique_ptr<LoadedLibrary> library_;
};

}  // namespace zovtest
