// Owners of the references that the UI switch takes through client stubs for
// the length of one operation.
#pragma once
#include <zovservices.h>

// One reference obtained through a stub, given back through the stub of
// C_ZOVRelease when the owner goes. A NULL handle owns nothing.
class ZOVStubReference {
public:
    explicit ZOVStubReference(void* handle) : handle_(handle) {}
    ~ZOVStubReference();
    ZOVStubReference(const ZOVStubReference&) = delete;
    ZOVStubReference& operator=(const ZOVStubReference&) = delete;

    void* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void* handle_;
};

// The text a stub answered, with NULL read as the empty text, so that a
// pair value or a path part is never NULL.
inline const char* textOrEmpty(const char* text) { return text ? text : ""; }
