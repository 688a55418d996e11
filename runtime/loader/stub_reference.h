// One reference to an object of the library that was reached through the
// client stubs, given back through the stub of C_ZOVRelease when the owner
// goes (also when a constructor that took it throws). Move-only.
#pragma once
#include <utility>

#include "runtime/handle.h"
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

// The same for an object of one of the library's own classes, used directly
// through its type while held; its reference still goes back through the stub.
template <class T>
class ZOVStubHeld {
public:
    explicit ZOVStubHeld(T* object) : reference_(zovHandle(object)) {}
    T* get() const { return zovObject<T>(reference_.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return bool(reference_); }

private:
    ZOVStubReference reference_;
};
