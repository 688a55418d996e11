#include "support/export_table.h"

namespace zovtest {

namespace {
template <class F>
void resolve(const LoadedLibrary& library, const char* name, F& target) {
    target = reinterpret_cast<F>(reinterpret_cast<void*>(library.raw(name)));
}
}  // namespace

ExportTable::ExportTable(const LoadedLibrary& library) {
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing) resolve(library, #name, name);
#define ZOV_VFN(family, name, params, args, nullKind) resolve(library, #name, name);
#define ZOV_VARIADIC(family, name, params) resolve(library, #name, name);
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN
}

}  // namespace zovtest
