/* A library for the loader's tests that imports probeIdentity from
   loader_dep.dll: answers the identity of the copy that the platform bound. */
__declspec(dllimport) int probeIdentity(void);

__declspec(dllexport) int dependencyIdentity(void) { return probeIdentity(); }
