// The text of log lines and the debugger-output channel.
//
// Every log call carries a category, a level, an argument format (the
// message's conversions alone, NULL without arguments, or
// ZOV_LOG_ALWAYS_CLEAR), a message format and the arguments. A clear line
// carries the message; an obscured line carries the ELF hash of the message
// format and the arguments formatted by the argument format alone. Lines are
// built as printf formats that the caller fills with the call's arguments
// (writeLogText). Categories are always written literally.
#pragma once
#include <zovservices.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "runtime/text.h"

// Levels; a maximum of `off` writes none of the levels 1 to 5.
namespace zov_log_level {
constexpr int32_t off = 0;
constexpr int32_t critical = 1;
constexpr int32_t error = 2;
constexpr int32_t warning = 3;
constexpr int32_t informational = 4;
constexpr int32_t debug = 5;
}  // namespace zov_log_level

// "off", "critical", "error", "warning", "informational", "debug"; NULL for
// any other value.
const char* logLevelName(int32_t level);

// The level whose name is word (case-sensitive); false for any other word.
bool logLevelFromName(const char* word, int32_t* level);

// True for the marker that asks for the clear line whatever the process's
// format; the marker is never read as text.
inline bool isAlwaysClear(const char* argsFormat) { return argsFormat == ZOV_LOG_ALWAYS_CLEAR; }

// "YYYY-MM-DD hh:mm:ss [pid] ": local time and process id. New string (free()
// it), NULL when memory runs out. A time that cannot be broken into local time
// is written as "0000-00-00 00:00:00".
char* makeLogPrefix();

// The prefix for a given time and process id into out (at least
// zovLogPrefixSize bytes); answers out.
constexpr size_t zovLogPrefixSize = 100;
char* formatLogPrefix(char* out, std::time_t when, uint32_t processId);

// prefix, " ", category (NULL: "<undefined>"), ": ", format, "\n". New string
// (free() it) whose only conversions are the message's; NULL when format is
// NULL or memory runs out.
char* makeClearLogLine(const char* category, const char* format);

// prefix, " /", category, the hash of format in ten digits, "/ ", argsFormat
// (nothing when NULL), "\n": a format whose only conversions are argsFormat's.
// With ZOV_LOG_ALWAYS_CLEAR as argsFormat, the clear line. New string (free()
// it); NULL when format is NULL or memory runs out.
char* makeObscuredLogLine(const char* category, const char* argsFormat, const char* format);

// With a stream: the formatted text in one write, then a flush (errors of the
// stream are not looked at). With NULL: the debugger output, cut to 4093
// characters, then CR LF; an empty text or a formatting failure writes nothing.
void writeLogText(FILE* stream, const char* format, va_list args);

// One debugger line: category, ": " and the formatted message.
void debugPrint(const char* category, const char* format, ...) ZOV_PRINTF_LIKE(2, 3);
void debugPrintv(const char* category, const char* format, va_list args);

// One clear line to the stream; nothing when the stream is NULL.
void writeClearLine(FILE* stream, const char* category, const char* format, ...) ZOV_PRINTF_LIKE(3, 4);
void writeClearLinev(FILE* stream, const char* category, const char* format, va_list args);
