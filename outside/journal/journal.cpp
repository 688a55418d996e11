#include "journal/journal.h"

#include <cstdio>

#include "journal/journal_platform.h"

namespace standin {

namespace {

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0 when p does not start one.
// Stops at the terminating zero, which is never a continuation byte.
size_t utf8SequenceLength(const unsigned char* p) {
    unsigned char c = p[0];
    if (c >= 0xC2 && c <= 0xDF) return isContinuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return p[1] >= low && p[1] <= high && isContinuation(p[2]) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= low && p[1] <= high && isContinuation(p[2]) && isContinuation(p[3]) ? 4 : 0;
    }
    return 0;
}

void appendByteEscape(std::string& out, unsigned char c) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", c);
    out += escape;
}

void appendString(std::string& out, const char* text) {
    if (!text) {
        out += "null";
        return;
    }
    out += '"';
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned char c = *p;
        if (c >= 0x80) {
            size_t n = utf8SequenceLength(p);
            if (n == 0) {
                appendByteEscape(out, c);
                n = 1;
            } else {
                out.append(reinterpret_cast<const char*>(p), n);
            }
            p += n;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                appendByteEscape(out, c);
            } else {
                out += static_cast<char>(c);
            }
        }
        ++p;
    }
    out += '"';
}

}  // namespace

Call::Call(const char* library, const char* function) : line_("{") {
    text("lib", library);
    text("fn", function);
    number("pid", currentProcessId());
    number("tid", currentThreadId());
}

void Call::key(const char* name) {
    if (line_.size() > 1) line_ += ',';
    appendString(line_, name);
    line_ += ':';
}

void Call::number(const char* name, uint64_t value) {
    key(name);
    line_ += std::to_string(value);
}

void Call::signedNumber(const char* name, int64_t value) {
    key(name);
    line_ += std::to_string(value);
}

void Call::numbers(const char* name, std::initializer_list<uint64_t> values) {
    key(name);
    line_ += '[';
    const char* separator = "";
    for (uint64_t value : values) {
        line_ += separator;
        line_ += std::to_string(value);
        separator = ",";
    }
    line_ += ']';
}

void Call::boolean(const char* name, bool value) {
    key(name);
    line_ += value ? "true" : "false";
}

void Call::text(const char* name, const char* utf8OrNull) {
    key(name);
    appendString(line_, utf8OrNull);
}

void Call::pairs(const KeyValuePair* list) {
    key("pairs");
    if (!list) {
        line_ += "null";
        key("end");
        line_ += "null";
        return;
    }
    line_ += '[';
    const KeyValuePair* pair = list;
    for (; pair->key && pair->value; ++pair) {
        if (pair != list) line_ += ',';
        line_ += '[';
        appendString(line_, pair->key);
        line_ += ',';
        appendString(line_, pair->value);
        line_ += ']';
    }
    line_ += ']';
    key("end");
    line_ += '[';
    appendString(line_, pair->key);
    line_ += ',';
    appendString(line_, pair->value);
    line_ += ']';
}

void Call::noteBadSetting(const wchar_t* variable) {
    if (!badSettings_.empty()) badSettings_ += ',';
    appendString(badSettings_, toUtf8(variable).c_str());
}

std::string Call::line() const {
    std::string out = line_;
    if (!badSettings_.empty()) out += ",\"bad_settings\":[" + badSettings_ + "]";
    out += "}\n";
    return out;
}

void appendToJournal(const wchar_t* journalVariable, const std::string& line) {
    std::wstring path;
    if (!environmentValue(journalVariable, path) || path.empty()) return;
    if (!appendWhole(path, line)) {
        debugOutput("stand-in: cannot append to the journal named by " + toUtf8(journalVariable) + "\n");
    }
}

}  // namespace standin
