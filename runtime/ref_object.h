// Base of every object handed to a host: a reference count guarded by the
// object's own lock; the release that reaches zero destroys the object.
#pragma once
#include <cstdint>
#include <memory>

#include "runtime/lock.h"

class ZOVRefObject {
public:
    ZOVRefObject();
    ZOVRefObject(const ZOVRefObject&) = delete;
    ZOVRefObject& operator=(const ZOVRefObject&) = delete;

    virtual ZOVRefObject* retain();
    virtual void release();
    virtual uint32_t getTypeID() const = 0;
    virtual ~ZOVRefObject();

protected:
    // For derived classes that must look at their count under its lock.
    ZOVLock& refLock() { return lock; }
    int32_t referenceCount() const { return refCount; }

private:
    int32_t refCount;
    ZOVLock lock;
};

// Owns one reference of an object and gives it back when it goes.
struct ZOVReleaseReference {
    void operator()(ZOVRefObject* object) const { object->release(); }
};
template <class T>
using ZOVHeldReference = std::unique_ptr<T, ZOVReleaseReference>;
