// String-list family. Every export answers its failure value for any
// exception (an allocation failure above all).
#include "exports/export_support.h"
#include "runtime/string_list.h"

namespace {
_ZOVStringList* list(ZOVStringListRef handle) { return zovObject<_ZOVStringList>(handle); }
}  // namespace

extern "C" ZOVStringListRef C_ZOVStringListCreate(void) {
    return zovCatchAll<ZOVStringListRef>(nullptr, [] { return zovHandle(new _ZOVStringList()); });
}

extern "C" ZOVStringListRef C_ZOVStringListCreateWithStrings(char** strings) {
    return zovCatchAll<ZOVStringListRef>(nullptr, [&] { return zovHandle(new _ZOVStringList(strings)); });
}

extern "C" ZOVStringListRef C_ZOVStringListCreateWithConstStrings(const char** strings) {
    return zovCatchAll<ZOVStringListRef>(
        nullptr, [&] { return zovHandle(new _ZOVStringList(static_cast<const char* const*>(strings))); });
}

extern "C" size_t C_ZOVStringListCount(ZOVStringListRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVStringListCount);
    return zovCatchAll<size_t>(0, [&] { return list(handle)->count(); });
}

extern "C" void C_ZOVStringListRemoveAllStrings(ZOVStringListRef handle) {
    if (!handle) return;
    zovCatchAllVoid([&] { list(handle)->removeAllStrings(); });
}

extern "C" const char* C_ZOVStringListStringAtIndex(ZOVStringListRef handle, size_t index) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVStringListStringAtIndex);
    return zovCatchAll<const char*>(nullptr, [&] { return list(handle)->stringAtIndex(index); });
}

extern "C" void C_ZOVStringListCopyInto(ZOVStringListRef source, ZOVStringListRef target) {
    if (!source || !target) return;
    zovCatchAllVoid([&] { list(source)->copyInto(list(target)); });
}

extern "C" void C_ZOVStringListRewind(ZOVStringListRef handle) {
    if (!handle) return;
    zovCatchAllVoid([&] { list(handle)->rewind(); });
}

extern "C" const char* C_ZOVStringListNextString(ZOVStringListRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVStringListNextString);
    return zovCatchAll<const char*>(nullptr, [&] { return list(handle)->nextString(); });
}

extern "C" void C_ZOVStringListAddString(ZOVStringListRef handle, const char* string) {
    if (!handle || !string) return;
    zovCatchAllVoid([&] { list(handle)->addString(string); });
}

extern "C" size_t C_ZOVStringListIndexOfString(ZOVStringListRef handle, const char* string) {
    if (!handle || !string) return ZOV_NULL_ANSWER(C_ZOVStringListIndexOfString);
    return zovCatchAll<size_t>(_ZOVStringList::notFound, [&] { return list(handle)->indexOfString(string); });
}
