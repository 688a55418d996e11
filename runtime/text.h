// Bounded strings for filling callers' buffers, path parts, ASCII character
// tests and tokens. All text is zero-terminated UTF-8; none of these lock or log.
#pragma once
#include <cstdarg>
#include <cstddef>

#if defined(__GNUC__)
// Our formatting goes to the runtime library's printf family, so the compiler
// checks formats against its conversions.
#define ZOV_PRINTF_LIKE(formatIndex, firstArg) __attribute__((format(ms_printf, formatIndex, firstArg)))
#else
#define ZOV_PRINTF_LIKE(formatIndex, firstArg)
#endif

// --- Bounded strings ---------------------------------------------------------

// Copies the first min(count, strlen(src)) bytes of src into dst and
// terminates it. When that does not fit in dstSize, or dst or src is NULL, or
// dstSize is 0: NULL, and dst (when there is one) is left empty. After a
// copy, when count exceeds the length of src, the bytes from the end of the
// copy up to min(dstSize, count) are zeroed (pass count = dstSize to clear
// the whole buffer behind the text). Returns dst.
char* copyStringPadded(char* dst, size_t dstSize, const char* src, size_t count);

// Appends the first min(count, strlen(src)) bytes of src to the string in dst.
// NULL, with dst left empty, when dst holds no terminator within dstSize, src
// is NULL or the result does not fit; else dst.
char* appendString(char* dst, size_t dstSize, const char* src, size_t count);

// Formats at most size - 1 characters into dst, always terminated. Answers the
// number of characters written, or -1 when the text was cut (or dst is NULL,
// size is 0 or format is NULL).
int formatString(char* dst, size_t size, const char* format, ...) ZOV_PRINTF_LIKE(3, 4);
int formatStringv(char* dst, size_t size, const char* format, va_list args);

// Copies src (NULL counts as empty), cut to dstSize - 1 characters, always
// terminated. Writes nothing when dstSize is 0 or above 2147483647. Returns dst.
char* safeStringCopy(char* dst, size_t dstSize, const char* src);

// Appends src, cutting the result to dstSize - 1 characters. Changes nothing
// when dst holds no terminator within dstSize, src is NULL, or dstSize is 0 or
// above 2147483647. Returns dst.
char* safeStringCat(char* dst, size_t dstSize, const char* src);

// A new heap copy (free() it); NULL for NULL or when memory runs out.
char* duplicateString(const char* text);

// --- Path parts --------------------------------------------------------------
// Both separators count ('\' and '/'); a drive is a letter and a colon.

// The size of the static results of baseName and directoryName.
constexpr size_t zovPathPartSize = 6144;

// The file name with its extension ("b.txt" for C:\a\b.txt; "" for a path that
// ends in a separator); "." for NULL or "". The result lives in a static
// buffer that the next call overwrites: not for two threads at once. Threads
// use baseNameInto.
const char* baseName(const char* path);

// Drive and directory with one trailing backslash removed ("C:\a" for
// C:\a\b.txt, "C:" for C:\, "" for a bare file name; a trailing '/' stays);
// "." for NULL or "". Static result as for baseName; threads use
// directoryNameInto.
const char* directoryName(const char* path);

// The same answers written into the caller's buffer: out, or NULL (out left
// empty) when the answer does not fit or out is NULL. Safe on any thread.
char* baseNameInto(const char* path, char* out, size_t outSize);
char* directoryNameInto(const char* path, char* out, size_t outSize);

// --- Characters and tokens ---------------------------------------------------
// Bytes are taken as signed: bytes from 0x80 up are never letters or digits.

bool isLowerAscii(char c);
bool isUpperAscii(char c);
bool isAlphaAscii(char c);
bool isDigitAscii(char c);
bool isAlnumAscii(char c);

// The first character of text that occurs in set, or NULL (the terminator
// never matches; an empty set matches nothing; NULL text or set gives NULL).
const char* findFirstOf(const char* text, const char* set);
char* findFirstOf(char* text, const char* set);

// Separates the string at *cursor at its first delimiter: the delimiter is
// overwritten with a terminator and *cursor moves past it; without one,
// *cursor becomes NULL. Answers the token (the old *cursor), or NULL when
// *cursor (or cursor) is NULL. Adjacent delimiters give an empty token.
char* nextToken(char** cursor, const char* delimiters);
