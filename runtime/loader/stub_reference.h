// One reference to an object of the library that was reached through the
// client stubs, given back through the stub of C_ZOVRelease when the owner
// goes (also when a constructor that took it throws). Move-only.
#pragma once
#include <utility>

#include "runtime/loader/client_stubs.h"

class ZOVStubReference {
public:
    ZOVStubReference() = default;
    // Takes over `object` (NULL allowed): the caller's reference becomes ours.
    explicit ZOVStubReference(void* object) : object_(object) {}
    ~ZOVStubReference() { reset(); }
    ZOVStubReference(ZOVStubReference&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ZOVStubReference& operator=(ZOVStubReference&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ZOVStubReference(const ZOVStubReference&) = delete;
    ZOVStubReference& operator=(const ZOVStubReference&) = delete;

    void* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() {
        if (object_) ZOVRelease(std::exchange(object_, nullptr));
    }

private:
    void* object_ = nullptr;
};
