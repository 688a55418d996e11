// UTF-8 wrappers over the runtime library's wide-character file functions,
// plus whole-file and line readers. Every path is UTF-8; it is converted to
// UTF-16 for the call and the copy is freed before returning. Paths of any
// length are passed on: the platform decides what it accepts.
#pragma once
#include <sys/stat.h>
#include <sys/utime.h>

#include <cstddef>
#include <cstdio>

// The size of every path buffer that the utilities fill without taking a
// size (realPathUtf8, the special folders, the module's location).
constexpr size_t zovPathBufferSize = 1024;

// Opens with shared access (other openers may read and write at the same
// time); mode is a runtime-library mode such as "rb", "a", "w+b". NULL on
// failure or for a NULL path or mode.
FILE* fopenUtf8(const char* path, const char* mode);

// 0 when the record was filled, -1 otherwise.
int statUtf8(const char* path, struct _stat64i32* status);

// How many names the file at path has, read from the file itself (the
// runtime library's stat reports 1 wherever it cannot tell); 0 when the path
// names no file that can be looked at, a directory included.
unsigned long fileLinkCount(const char* path);

bool isDirectory(const char* path);
bool pathExists(const char* path);
bool isReadable(const char* path);
bool isWritable(const char* path);

// Sets access and modification times (NULL times: now); 0 or -1. The path is
// passed unconverted in the process's ANSI code page, so it names the right
// file only for such paths (plain ASCII always).
int setFileTimes(const char* path, const struct __utimbuf64* times);

// 0 when done, -1 otherwise; a NULL or unconvertible path sets errno to EINVAL.
int removeUtf8(const char* path);
int makeDirectoryUtf8(const char* path);  // one level, no parents

// Makes templ (ending in "XXXXXX") unique in place and opens it "w+b" with
// shared access into *stream. Answers templ, or NULL (templ and *stream
// untouched when the template is unusable) when no name could be made or the
// open failed.
char* makeTempFile(char* templ, FILE** stream);

// The platform's temporary folder without its trailing backslash, copied
// into out; out, or NULL (out left empty) when it cannot be had or does not fit.
char* tempDirectory(char* out, size_t outSize);

// The full path of path (the current folder for NULL or ""), into out of
// zovPathBufferSize bytes. NULL when the platform cannot make it (out
// untouched) or its UTF-8 form does not fit (out left empty).
char* realPathUtf8(const char* path, char* out);

// One line without its end into buffer (size >= 1): LF, CR LF and a lone CR
// each end a line; the rest of an overlong line is dropped. Answers the number
// of characters stored, or -1 at end of file when nothing was read (and for
// a NULL stream or buffer or size 0). The stream must be seekable and opened
// untranslated ("rb").
int readLine(FILE* stream, char* buffer, size_t size);

// Reads the whole file into a new zero-terminated buffer (*out, free() it).
// Answers the number of bytes read, or -1 with *out set to NULL.
int readWholeFile(char** out, const char* path);
