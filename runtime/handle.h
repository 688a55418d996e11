// Handles are object pointers. They always travel as ZOVRefObject* so that
// casting through void* stays exact whatever the derived layout.
#pragma once
class ZOVRefObject;

template <class T>
inline void* zovHandle(T* object) {
    return static_cast<void*>(static_cast<ZOVRefObject*>(object));
}
template <class T>
inline T* zovObject(void* handle) {
    return static_cast<T*>(static_cast<ZOVRefObject*>(handle));
}
