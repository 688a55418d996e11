#include "support/journal_reader.h"

#include <windows.h>

#include <stdexcept>

#include "support/temp_folder.h"

namespace zovtest {

namespace {

[[noreturn]] void malformed(const std::string& why, const std::string& line) {
    throw std::runtime_error("malformed journal line (" + why + "): " + line);
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Parser {
public:
    explicit Parser(const std::string& line) : s_(line) {}

    JournalValue document() {
        JournalValue v = value();
        if (pos_ != s_.size()) fail("text after the object");
        if (v.kind != JournalValue::Kind::Object) fail("not an object");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& why) { malformed(why + " at " + std::to_string(pos_), s_); }
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }
    bool literal(const char* word) {
        size_t n = std::char_traits<char>::length(word);
        if (s_.compare(pos_, n, word) != 0) return false;
        pos_ += n;
        return true;
    }

    JournalValue value() {
        JournalValue v;
        char c = peek();
        if (c == '{') {
            v.kind = JournalValue::Kind::Object;
            ++pos_;
            if (peek() == '}') return ++pos_, v;
            for (;;) {
                std::string name = string();
                expect(':');
                v.members.emplace_back(std::move(name), value());
                if (peek() == '}') return ++pos_, v;
                expect(',');
            }
        }
        if (c == '[') {
            v.kind = JournalValue::Kind::Array;
            ++pos_;
            if (peek() == ']') return ++pos_, v;
            for (;;) {
                v.items.push_back(value());
                if (peek() == ']') return ++pos_, v;
                expect(',');
            }
        }
        if (c == '"') {
            v.kind = JournalValue::Kind::String;
            v.text = string();
            return v;
        }
        if (literal("null")) return v;
        bool truth = literal("true");
        if (truth || literal("false")) {
            v.kind = JournalValue::Kind::Bool;
            v.boolean = truth;
            return v;
        }
        v.kind = JournalValue::Kind::Number;
        if (peek() == '-') {
            v.negative = true;
            ++pos_;
        }
        size_t start = pos_;
        while (peek() >= '0' && peek() <= '9') {
            uint64_t digit = static_cast<uint64_t>(peek() - '0');
            if (v.magnitude > (UINT64_MAX - digit) / 10) fail("number too large");
            v.magnitude = v.magnitude * 10 + digit;
            ++pos_;
        }
        if (pos_ == start) fail("unexpected character");
        if (pos_ - start > 1 && s_[start] == '0') fail("leading zero");
        return v;
    }

    uint32_t hex4() {
        if (pos_ + 4 > s_.size()) fail("short \\u escape");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
            else fail("bad \\u escape");
        }
        return v;
    }

    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) fail("unterminated string");
            unsigned char c = static_cast<unsigned char>(s_[pos_++]);
            if (c == '"') return out;
            if (c < 0x20) fail("raw control character");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            char e = peek();
            ++pos_;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp = hex4();
                if (cp >= 0x80 && cp <= 0xFF) {
                    out += static_cast<char>(cp);  // a byte that was not valid UTF-8
                } else if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (!literal("\\u")) fail("lone surrogate");
                    uint32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) fail("bad surrogate pair");
                    appendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    fail("lone surrogate");
                } else {
                    appendUtf8(out, cp);
                }
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    const std::string& s_;
    size_t pos_ = 0;
};

std::optional<std::string> optionalText(const JournalValue& v) {
    if (v.isNull()) return std::nullopt;
    return v.str();
}

}  // namespace

uint64_t JournalValue::u64() const {
    if (kind != Kind::Number || negative) throw std::runtime_error("journal value is not a number >= 0");
    return magnitude;
}

int64_t JournalValue::i64() const {
    if (kind != Kind::Number) throw std::runtime_error("journal value is not a number");
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

const std::string& JournalValue::str() const {
    if (kind != Kind::String) throw std::runtime_error("journal value is not a string");
    return text;
}

const JournalValue* JournalValue::find(const std::string& name) const {
    for (const auto& member : members) {
        if (member.first == name) return &member.second;
    }
    return nullptr;
}

const JournalValue& JournalValue::at(const std::string& name) const {
    const JournalValue* v = find(name);
    if (!v) throw std::runtime_error("journal line has no \"" + name + "\"");
    return *v;
}

bool JournalEntry::resultBool() const {
    if (result.kind != JournalValue::Kind::Bool) throw std::runtime_error("journal result is not a bool");
    return result.boolean;
}

JournalEntry parseJournalLine(const std::string& line) {
    JournalEntry e;
    e.line = line;
    e.fields = Parser(line).document();
    try {
        e.lib = e.fields.at("lib").str();
        e.fn = e.fields.at("fn").str();
        e.pid = e.fields.at("pid").u64();
        e.tid = e.fields.at("tid").u64();
        if (const JournalValue* args = e.fields.find("args")) {
            for (const auto& item : args->items) e.args.push_back(item.u64());
        }
        if (const JournalValue* pairs = e.fields.find("pairs"); pairs && !pairs->isNull()) {
            e.hasPairList = true;
            for (const auto& pair : pairs->items) {
                if (pair.items.size() != 2) malformed("a pair is not two strings", line);
                e.pairs.emplace_back(pair.items[0].str(), pair.items[1].str());
            }
            const JournalValue& end = e.fields.at("end");
            if (end.items.size() != 2) malformed("\"end\" is not a pair", line);
            e.endKey = optionalText(end.items[0]);
            e.endValue = optionalText(end.items[1]);
        }
        if (const JournalValue* window = e.fields.find("window")) e.window = window->u64();
        if (const JournalValue* type = e.fields.find("type")) e.type = optionalText(*type);
        if (const JournalValue* result = e.fields.find("result")) e.result = *result;
    } catch (const std::runtime_error& error) {
        malformed(error.what(), line);
    }
    return e;
}

std::vector<JournalEntry> readJournal(const std::string& utf8Path) {
    HANDLE h = CreateFileW(widen(utf8Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
    CloseHandle(h);

    std::vector<JournalEntry> entries;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) malformed("no line feed at the end", bytes.substr(start));
        entries.push_back(parseJournalLine(bytes.substr(start, end - start)));
        start = end + 1;
    }
    return entries;
}

}  // namespace zovtest
