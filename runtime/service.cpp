#include "runtime/service.h"

#include "runtime/loader/service_loader.h"

_ZOVService::_ZOVService() : serviceLoader_(ServiceLoader::instance()) {}

// The loader is left alone: it outlives the services, or was torn down.
_ZOVService::~_ZOVService() = default;
