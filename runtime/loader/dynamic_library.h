// The platform's dynamic loading, kept in one place: open a library file by
// its path, resolve a function in it, close it, and the current folder.
#pragma once
#include <windows.h>

#include <string>

// The module of the library file at utf8Path (a full path), or NULL.
HMODULE openLibraryFile(const char* utf8Path);

// true when the platform let the module go.
bool closeLibraryFile(HMODULE module);

// The address of the function `name` in module, or NULL.
void (*libraryFunction(HMODULE module, const char* name))();

// The process's current folder in UTF-8; false when it cannot be had or does
// not fit in 1024 UTF-16 units.
bool currentDirectoryUtf8(std::string& directory);
