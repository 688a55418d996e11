/* A host linked the way MSVC's linker links it: lld-link (the drop-in for
   link.exe) with zovservices.lib alone, without any C runtime. It exits with 0
   when the calls through the import library reached zovservices.dll. */
#include <zovservices.h>
#include <windows.h>

void __stdcall hostEntry(void);

void __stdcall hostEntry(void) {
    const char* locales[3];
    ZOVStringListRef list;
    UINT code;

    locales[0] = "en_US";
    locales[1] = "de_DE";
    locales[2] = NULL;
    list = C_ZOVStringListCreateWithConstStrings(locales);
    code = list && C_ZOVStringListCount(list) == 2 && C_ZOVGetTypeID(list) == ZOV_TYPE_STRING_LIST ? 0 : 1;
    C_ZOVRelease(list);
    ExitProcess(code);
}
