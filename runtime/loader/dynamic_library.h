// The platform's dynamic loading, kept in one place: open a library file by
// its path, resolve a function in it, close it.
#pragma once
#include <windows.h>

// The module of the library file at utf8Path (a full path), or NULL. The
// libraries it imports are taken from its own folder and the system folder
// only, never from the current folder or PATH, where anyone who can write a
// file could plant one; the process's own search order is left as it is.
HMODULE openLibraryFile(const char* utf8Path);

// true when the platform let the module go.
bool closeLibraryFile(HMODULE module);

// The address of the function `name` in module, or NULL.
void (*libraryFunction(HMODULE module, const char* name))();
