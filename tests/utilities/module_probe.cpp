// Answers what the utilities find as their own module, from inside a DLL.
#include "runtime/folders.h"

extern "C" __declspec(dllexport) char* probeModulePath(char* out) { return modulePath(out); }
extern "C" __declspec(dllexport) char* probeModuleDirectory(char* out) { return moduleDirectory(out); }
