// Base of every service: a reference-counted object that takes the process
// loader when it is built.
#pragma once
#include "runtime/ref_object.h"

class ServiceLoader;

class _ZOVService : public ZOVRefObject {
public:
    _ZOVService();
    ~_ZOVService() override;

    // The loader that was the process loader when this service was built. A
    // teardown may have destroyed it since, so it is for comparing only:
    // reach the loader through ServiceLoader::withInstance or lookup.
    ServiceLoader* serviceLoader() const { return serviceLoader_; }

private:
    ServiceLoader* serviceLoader_;
};
