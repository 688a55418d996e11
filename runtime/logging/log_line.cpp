#include "runtime/logging/log_line.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "runtime/checksums.h"
#include "runtime/utf8.h"

namespace {

const char* const levelNames[] = {"off", "critical", "error", "warning", "informational", "debug"};

constexpr char undefinedCategory[] = "<undefined>";
// The longest debugger line, CR LF not counted.
constexpr size_t debugTextLimit = 4093;
// Lines that fit these stay off the heap.
constexpr size_t localLineSize = 1024;

const char* categoryText(const char* category) { return category ? category : undefinedCategory; }

// The length of text with every percent sign doubled.
size_t escapedLength(const char* text) {
    size_t length = 0;
    for (; *text; ++text) length += *text == '%' ? 2 : 1;
    return length;
}

char* put(char* at, const char* text) {
    size_t length = std::strlen(text);
    std::memcpy(at, text, length);
    return at + length;
}

// Copies text so that a printf format shows it literally.
char* putEscaped(char* at, const char* text) {
    for (; *text; ++text) {
        *at++ = *text;
        if (*text == '%') *at++ = '%';
    }
    return at;
}

// A buffer on the stack when the line fits, else on the heap.
class LineBuffer {
public:
    explicit LineBuffer(size_t size)
        : heap_(size > sizeof local_ ? static_cast<char*>(std::malloc(size)) : nullptr),
          data_(size > sizeof local_ ? heap_.get() : local_) {}
    char* data() const { return data_; }

private:
    char local_[localLineSize];
    ZOVText heap_;
    char* data_;
};

struct ClearLine {
    ClearLine(const char* category, const char* format) : category(categoryText(category)), format(format) {
        formatLogPrefix(prefix, std::time(nullptr), GetCurrentProcessId());
    }
    size_t size() const {
        return std::strlen(prefix) + 1 + escapedLength(category) + 2 + std::strlen(format) + 1 + 1;
    }
    char* writeTo(char* out) const {
        char* at = put(out, prefix);
        *at++ = ' ';
        at = putEscaped(at, category);
        at = put(at, ": ");
        at = put(at, format);
        *at++ = '\n';
        *at = '\0';
        return out;
    }
    char prefix[zovLogPrefixSize];
    const char* category;
    const char* format;
};

void writeDebuggerText(const char* format, va_list args) {
    char buffer[debugTextLimit + 3];
    int length = formatStringv(buffer, debugTextLimit + 1, format, args);
    if (length < 0) {
        // The formatter cuts a long text at the limit and says so with -1;
        // any other failure leaves the buffer empty.
        if (std::strlen(buffer) != debugTextLimit) return;
        length = static_cast<int>(debugTextLimit);
    }
    if (length == 0) return;
    std::memcpy(buffer + length, "\r\n", 3);
    OutputDebugStringA(buffer);
}

void writeStreamText(FILE* stream, const char* format, va_list args) {
    char local[localLineSize];
    va_list again;
    va_copy(again, args);
    int length = formatStringv(local, sizeof local, format, args);
    if (length > 0) {
        std::fwrite(local, 1, static_cast<size_t>(length), stream);
    } else if (length < 0) {
        va_list measure;
        va_copy(measure, again);
        int needed = _vscprintf(format, measure);
        va_end(measure);
        if (needed > 0) {
            ZOVText heap(static_cast<char*>(std::malloc(static_cast<size_t>(needed) + 1)));
            if (heap && formatStringv(heap.get(), static_cast<size_t>(needed) + 1, format, again) == needed) {
                std::fwrite(heap.get(), 1, static_cast<size_t>(needed), stream);
            }
        }
    }
    va_end(again);
    std::fflush(stream);
}

}  // namespace

const char* logLevelName(int32_t level) {
    return level >= zov_log_level::off && level <= zov_log_level::debug ? levelNames[level] : nullptr;
}

bool logLevelFromName(const char* word, int32_t* level) {
    if (!word) return false;
    for (int32_t i = zov_log_level::off; i <= zov_log_level::debug; ++i) {
        if (std::strcmp(word, levelNames[i]) == 0) {
            if (level) *level = i;
            return true;
        }
    }
    return false;
}

char* formatLogPrefix(char* out, std::time_t when, uint32_t processId) {
    char timeText[zovLogPrefixSize] = "0000-00-00 00:00:00";
    std::tm local{};
    if (localtime_s(&local, &when) == 0) std::strftime(timeText, sizeof timeText, "%Y-%m-%d %H:%M:%S", &local);
    formatString(out, zovLogPrefixSize, "%s [%d] ", timeText, static_cast<int>(processId));
    return out;
}

char* makeLogPrefix() {
    auto* prefix = static_cast<char*>(std::calloc(zovLogPrefixSize, 1));
    if (!prefix) return nullptr;
    return formatLogPrefix(prefix, std::time(nullptr), GetCurrentProcessId());
}

char* makeClearLogLine(const char* category, const char* format) {
    if (!format) return nullptr;
    ClearLine line(category, format);
    auto* out = static_cast<char*>(std::malloc(line.size()));
    return out ? line.writeTo(out) : nullptr;
}

char* makeObscuredLogLine(const char* category, const char* argsFormat, const char* format) {
    if (!format) return nullptr;
    if (isAlwaysClear(argsFormat)) return makeClearLogLine(category, format);
    const char* name = categoryText(category);
    char prefix[zovLogPrefixSize];
    formatLogPrefix(prefix, std::time(nullptr), GetCurrentProcessId());
    char hash[16];
    formatString(hash, sizeof hash, "%010ld", static_cast<long>(elfHash(format, std::strlen(format))));
    const char* arguments = argsFormat ? argsFormat : "";
    size_t size = std::strlen(prefix) + 2 + escapedLength(name) + std::strlen(hash) + 2 + std::strlen(arguments) + 2;
    auto* out = static_cast<char*>(std::malloc(size));
    if (!out) return nullptr;
    char* at = put(out, prefix);
    at = put(at, " /");
    at = putEscaped(at, name);
    at = put(at, hash);
    at = put(at, "/ ");
    at = put(at, arguments);
    *at++ = '\n';
    *at = '\0';
    return out;
}

void writeLogText(FILE* stream, const char* format, va_list args) {
    if (!format) return;
    if (stream) {
        writeStreamText(stream, format, args);
    } else {
        writeDebuggerText(format, args);
    }
}

void debugPrintv(const char* category, const char* format, va_list args) {
    if (!format) return;
    const char* name = categoryText(category);
    LineBuffer line(escapedLength(name) + 2 + std::strlen(format) + 1);
    if (!line.data()) return;
    char* at = putEscaped(line.data(), name);
    at = put(at, ": ");
    at = put(at, format);
    *at = '\0';
    writeLogText(nullptr, line.data(), args);
}

void debugPrint(const char* category, const char* format, ...) {
    va_list args;
    va_start(args, format);
    debugPrintv(category, format, args);
    va_end(args);
}

void writeClearLinev(FILE* stream, const char* category, const char* format, va_list args) {
    if (!stream || !format) return;
    ClearLine clear(category, format);
    LineBuffer line(clear.size());
    if (!line.data()) return;
    writeLogText(stream, clear.writeTo(line.data()), args);
}

void writeClearLine(FILE* stream, const char* category, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeClearLinev(stream, category, format, args);
    va_end(args);
}
