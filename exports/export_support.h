// What every export shares: its answer for a NULL handle, taken from the one
// declaration list, and the catch-all of the families that answer a failure
// value instead of letting an exception reach the host.
#pragma once
#include <zovservices.h>

#include <new>

#include "runtime/handle.h"

namespace zov_null_answer {
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing) \
    inline result const name = (result)(onNull);
#define ZOV_VFN(family, name, params, args, nullKind)
#define ZOV_VARIADIC(family, name, params)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN
}  // namespace zov_null_answer

// The fixed answer of export `name` for a NULL handle.
#define ZOV_NULL_ANSWER(name) (::zov_null_answer::name)

// A new service with one reference as a handle; NULL only when its memory
// cannot be had (an exception of its constructor reaches the caller).
template <class T>
void* zovCreateOrNull() {
    T* created = new (std::nothrow) T();
    return created ? zovHandle(created) : nullptr;
}

// Runs body; any exception becomes `failure`.
template <class R, class F>
R zovCatchAll(R failure, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <class F>
void zovCatchAllVoid(F&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}
