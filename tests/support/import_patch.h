// Points a module's import slots of a function at a replacement for the life
// of the object, so that a test sees (or answers) the calls that module's
// code makes to the system.
#pragma once
#include <windows.h>

#include <vector>

namespace zovtest {

class ImportPatch {
public:
    // The slots of `function` (imported by name) in `module`; NULL names this
    // executable.
    ImportPatch(const char* function, void* replacement, HMODULE module = nullptr);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool applied() const { return !slots_.empty(); }
    void* original() const { return original_; }

private:
    std::vector<ULONG_PTR*> slots_;
    void* original_ = nullptr;
};

}  // namespace zovtest
