#include "support/import_patch.h"

#include <cstring>

namespace zovtest {
namespace {

void writeSlot(ULONG_PTR* slot, void* target) {
    DWORD was = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was);
    *slot = reinterpret_cast<ULONG_PTR>(target);
    VirtualProtect(slot, sizeof *slot, was, &was);
}

}  // namespace

ImportPatch::ImportPatch(const char* function, void* replacement, HMODULE module) {
    auto* base = reinterpret_cast<BYTE*>(module ? module : GetModuleHandleW(nullptr));
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; library->Name; ++library) {
        auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; name->u1.AddressOfData; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            original_ = reinterpret_cast<void*>(slot->u1.Function);
            slots_.push_back(&slot->u1.Function);
            writeSlot(&slot->u1.Function, replacement);
        }
    }
}

ImportPatch::~ImportPatch() {
    for (ULONG_PTR* slot : slots_) writeSlot(slot, original_);
}

}  // namespace zovtest
