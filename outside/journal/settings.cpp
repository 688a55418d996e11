// Answers configured through environment variables.
//
// A 32-bit answer is written in decimal or, after "0x", in hexadecimal, with
// an optional minus sign; it must fit 32 bits signed or unsigned, and negative
// values are taken as their two's complement ("-1" is 0xFFFFFFFF). A bool
// answer is "true" or "false" (any case) or such a number, 0 meaning false.
// Blanks around the text are ignored. An unset or empty variable answers the
// default; any other text answers the default too and is named in the call's
// "bad_settings".
#include <cctype>
#include <cstdint>
#include <string>

#include "journal/journal.h"
#include "journal/journal_platform.h"

namespace standin {

namespace {

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool parse32(const std::string& text, uint32_t& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    unsigned base = 10;
    if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return false;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int c = std::tolower(static_cast<unsigned char>(text[i]));
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else {
            return false;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    if (negative && magnitude > 0x80000000ull) return false;
    out = static_cast<uint32_t>(negative ? 0x100000000ull - magnitude : magnitude);
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "false") {
        out = lower == "true";
        return true;
    }
    uint32_t number = 0;
    if (!parse32(text, number)) return false;
    out = number != 0;
    return true;
}

}  // namespace

std::string Call::setting(const wchar_t* variable) {
    std::wstring value;
    return environmentValue(variable, value) ? toUtf8(value) : std::string();
}

uint32_t Call::answer32(const wchar_t* variable, uint32_t fallback) {
    std::string text = trimmed(setting(variable));
    uint32_t value = fallback;
    if (!text.empty() && !parse32(text, value)) {
        noteBadSetting(variable);
        return fallback;
    }
    return value;
}

bool Call::answerBool(const wchar_t* variable, bool fallback) {
    std::string text = trimmed(setting(variable));
    bool value = fallback;
    if (!text.empty() && !parseBool(text, value)) {
        noteBadSetting(variable);
        return fallback;
    }
    return value;
}

}  // namespace standin
