// How the NLX service calls into the database library: each function is
// resolved by name on every call (the loader caches what it found), and one
// that cannot be resolved answers raw 4 without a call.
#pragma once
#include "database/nlx_results.h"
#include "database/nlx_service.h"
#include "runtime/loader/service_loader.h"

namespace nlx_library {
template <class Function>
typename Function::Fn resolve() {
    return reinterpret_cast<typename Function::Fn>(ServiceLoader::lookup(fileName, Function::name));
}
}  // namespace nlx_library

template <class Function, class... Args>
int32_t _ZOVNLXService::callLibrary(Args... arguments) {
    auto function = nlx_library::resolve<Function>();
    int32_t raw = function ? function(arguments...) : nlx_raw::disk;
    mapResult(raw);
    return raw;
}
