// The call journal and configured answers shared by the stand-ins of the
// outside libraries (tevnote.dll, plovis.dll, Quenza_Zelth_Launcher.dll).
//
// Every call of a stand-in becomes one line of JSON appended to the file that
// the stand-in's journal variable names (nothing is written while it is unset
// or empty):
//
//   {"lib":"plovis.dll","fn":"plovis_showDialog","pid":12,"tid":34,
//    "pairs":[["Key","Value"]],"end":[null,null],"args":[42],"result":1}
//
// - "lib", "fn", "pid", "tid" come first, then the arguments in the caller's
//   order, then "result" and any extra facts of the call.
// - Pointer-sized values and window handles are unsigned decimal numbers.
// - Strings are JSON strings: '"', '\\' and control characters are escaped,
//   valid UTF-8 is kept as it is, and a byte that is not part of valid UTF-8 is
//   written as \u0080..\u00ff. Valid UTF-8 is never escaped that way, so a
//   reader that knows the rule gets the original bytes back.
// - A pair list is "pairs": its pairs up to the first NULL key or value, and
//   "end": the pair that ended it, with null for each NULL half. A NULL list
//   is "pairs":null,"end":null.
// - "bad_settings" lists the answer variables whose text could not be read;
//   their defaults were answered.
//
// Each line is written with one write to a handle opened for appending, under
// an exclusive byte-range lock that all writers take, so lines of several
// threads, stand-ins and processes never mix. The file is opened for each line
// and closed again: nothing stays open, and the variables are read on every
// call, so they can change while a stand-in is loaded.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace standin {

// The layout of the key/value pairs that plovis_showDialog and the launcher
// receive; a list ends at the first pair whose key or value is NULL.
struct KeyValuePair {
    const char* key;
    const char* value;
};

// One call of a stand-in: its journal line, built in call order, and the
// answers configured for it.
class Call {
public:
    Call(const char* library, const char* function);

    void number(const char* name, uint64_t value);
    void signedNumber(const char* name, int64_t value);
    void numbers(const char* name, std::initializer_list<uint64_t> values);
    void boolean(const char* name, bool value);
    void text(const char* name, const char* utf8OrNull);
    void pairs(const KeyValuePair* list);  // "pairs" and "end"

    // The answer configured in `variable` (see settings.cpp for the syntax),
    // or `fallback` when it is unset, empty or unreadable.
    uint32_t answer32(const wchar_t* variable, uint32_t fallback);
    bool answerBool(const wchar_t* variable, bool fallback);
    // The variable's text as UTF-8; "" when unset.
    std::string setting(const wchar_t* variable);

    std::string line() const;  // the finished line, line feed included

private:
    void key(const char* name);
    void noteBadSetting(const wchar_t* variable);

    std::string line_;
    std::string badSettings_;
};

// Appends `line` to the file named by the environment variable
// `journalVariable`. Failures are reported on the debugger output only: a
// stand-in answers its callers whether or not it can write its journal.
void appendToJournal(const wchar_t* journalVariable, const std::string& line);

// Runs `body` on a new Call and appends its line. Nothing thrown escapes to
// the caller of the stand-in, which is C code across a DLL boundary.
template <class Body>
void recordCall(const char* library, const char* function, const wchar_t* journalVariable, Body&& body) noexcept {
    try {
        Call call(library, function);
        body(call);
        appendToJournal(journalVariable, call.line());
    } catch (...) {
    }
}

}  // namespace standin
