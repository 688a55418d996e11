#include <windows.h>

#include "library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        DisableThreadLibraryCalls(instance);
        marl::startLibrary();
        break;
    case DLL_PROCESS_DETACH:
        // reserved is non-NULL when the process is ending, NULL on FreeLibrary.
        marl::stopLibrary(reserved != nullptr);
        break;
    default:
        break;
    }
    return TRUE;
}
