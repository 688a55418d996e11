// Reads the call journal that the stand-ins of the outside libraries
// (tevnote.dll, plovis.dll, Quenza_Zelth_Launcher.dll) write: one JSON object
// per line, in the order of the calls. The format is described in
// outside/journal/journal.h; in short:
//
//   {"lib":"plovis.dll","fn":"plovis_showDialog","pid":12,"tid":34,
//    "pairs":[["Key","Value"]],"end":[null,null],"args":[42],"result":1}
//
// Strings come back as the bytes the stand-in was given (the journal writes a
// byte that is not valid UTF-8 as \u0080..\u00ff, and this reader turns it
// back into that byte). Typical use in a test:
//
//   auto calls = zovtest::readJournal(folder.file("journal.jsonl"));
//   ASSERT_EQ(calls.size(), 1u);
//   EXPECT_EQ(calls[0].fn, "TevnoteIsUpdaterEnabled");
//   EXPECT_EQ(calls[0].args, (std::vector<uint64_t>{7, 8}));
//   EXPECT_EQ(calls[0].resultNumber(), 1);
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zovtest {

// One JSON value (the subset the journal uses: no fractions or exponents).
struct JournalValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    bool negative = false;   // Number: its sign
    uint64_t magnitude = 0;  // Number: its absolute value
    std::string text;        // String
    std::vector<JournalValue> items;                            // Array
    std::vector<std::pair<std::string, JournalValue>> members;  // Object, in line order

    bool isNull() const { return kind == Kind::Null; }
    uint64_t u64() const;                // a number >= 0, else throws
    int64_t i64() const;                 // a number, else throws
    const std::string& str() const;      // a string, else throws
    const JournalValue* find(const std::string& name) const;  // an object's member, or nullptr
    const JournalValue& at(const std::string& name) const;    // the same, throws when missing
};

// One call of a stand-in.
struct JournalEntry {
    std::string line;  // as written, without the line feed
    JournalValue fields;  // the whole object, for facts not copied below
    std::string lib;   // "tevnote.dll", "plovis.dll", "Quenza_Zelth_Launcher.dll"
    std::string fn;    // the function called
    uint64_t pid = 0;
    uint64_t tid = 0;
    std::vector<uint64_t> args;  // the pointer-sized values, in the caller's order (empty when none)

    // Pair lists (plovis_showDialog, quenza_zelth_launcher).
    bool hasPairList = false;  // false when the list was NULL or the call takes none
    std::vector<std::pair<std::string, std::string>> pairs;  // up to the first NULL key or value
    std::optional<std::string> endKey, endValue;             // the pair that ended the list

    // The launcher's window (as a number) and workflow type (nullopt for NULL).
    uint64_t window = 0;
    std::optional<std::string> type;

    JournalValue result;  // as written: a number or true/false
    int64_t resultNumber() const { return result.i64(); }
    bool resultBool() const;  // throws unless true/false
};

// Parses one line (without its line feed); throws std::runtime_error when it
// is not a well-formed journal line.
JournalEntry parseJournalLine(const std::string& line);

// Every line of the journal at `utf8Path`; empty when the file does not exist.
// Throws std::runtime_error on a malformed line or a last line without its
// line feed (a torn write).
std::vector<JournalEntry> readJournal(const std::string& utf8Path);

}  // namespace zovtest
