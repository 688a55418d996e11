#include "support/library_copy.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zovtest {

void copyBinary(const TempFolder& folder, const std::string& fromName, const std::string& asName) {
    std::string from = exeDirectory() + "\\" + fromName;
    std::string to = folder.file(asName.empty() ? fromName : asName);
    if (!CopyFileW(widen(from).c_str(), widen(to).c_str(), FALSE)) {
        throw std::runtime_error("cannot copy " + from + " to " + to);
    }
}

LoadedLibrary::LoadedLibrary(const std::string& utf8Path) : module_(LoadLibraryW(widen(utf8Path).c_str())) {
    if (!module_) throw std::runtime_error("cannot load " + utf8Path);
}

LoadedLibrary::~LoadedLibrary() {
    if (module_) FreeLibrary(module_);
}

FARPROC LoadedLibrary::require(const char* name) const {
    FARPROC p = GetProcAddress(module_, name);
    if (!p) {
        ADD_FAILURE() << "missing export " << name;
        throw std::runtime_error(std::string("missing export ") + name);
    }
    return p;
}

Scenario::Scenario(const std::vector<std::string>& extraBinaries, const std::string& dllName,
                   const std::string& folderHint)
    : folder_(folderHint) {
    copyBinary(folder_, "zovservices.dll", dllName);
    for (const auto& name : extraBinaries) copyBinary(folder_, name);
    library_ = std::make_unique<LoadedLibrary>(folder_.file(dllName));
}

}  // namespace zovtest
