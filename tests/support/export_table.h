// Every export of the library as a typed function pointer, resolved by name in
// one loaded copy (a scenario's), so that a test calls exactly that copy. An
// export the copy lacks stays NULL. Generated from the one declaration list.
#pragma once
#include <zovservices.h>

#include "support/library_copy.h"

namespace zovtest {

struct ExportTable {
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing) decltype(&::name) name = nullptr;
#define ZOV_VFN(family, name, params, args, nullKind) decltype(&::name) name = nullptr;
#define ZOV_VARIADIC(family, name, params) decltype(&::name) name = nullptr;
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN

    explicit ExportTable(const LoadedLibrary& library);
};

}  // namespace zovtest
