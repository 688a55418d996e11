/* A library for the loader's tests: answers which copy it is and reports its
   unloading on the debugger output as "loader probe unloaded: <file name>". */
#include <windows.h>
#include <string.h>

__declspec(dllexport) int probeIdentity(void) { return PROBE_ID; }

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_DETACH) {
        char path[MAX_PATH] = "";
        char line[MAX_PATH + 40] = "loader probe unloaded: ";
        const char* name;
        GetModuleFileNameA(self, path, MAX_PATH);
        name = strrchr(path, '\\');
        strncat(line, name ? name + 1 : path, MAX_PATH);
        OutputDebugStringA(line);
    }
    return TRUE;
}
