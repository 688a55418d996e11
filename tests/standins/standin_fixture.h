// A stand-in DLL copied by its shipped name into a fresh folder (blank and
// non-ASCII in its path), loaded from there by path, with its journal
// variable pointing at a file in that folder for the test's duration.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/journal_reader.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

namespace standintest {

class StandIn {
public:
    StandIn(const std::string& dllName, const char* journalVariable)
        : journalPath_(copy(dllName)),
          journalEnv_(journalVariable, journalPath_.c_str()),
          library_(folder_.file(dllName)) {}

    template <class F>
    F get(const char* name) const { return library_.get<F>(name); }
    const zovtest::TempFolder& folder() const { return folder_; }
    const std::string& journalPath() const { return journalPath_; }
    std::vector<zovtest::JournalEntry> journal() const { return zovtest::readJournal(journalPath_); }

private:
    std::string copy(const std::string& dllName) {
        zovtest::copyBinary(folder_, dllName);
        return folder_.file("journal \xC3\xA9t\xC3\xA9.jsonl");
    }

    zovtest::TempFolder folder_{"zov stand-in \xC3\xA1\xE6\x97\xA5"};
    std::string journalPath_;
    zovtest::ScopedEnv journalEnv_;
    zovtest::LoadedLibrary library_;
};

// The pair layout that plovis_showDialog and the launcher receive.
struct Pair {
    const char* key;
    const char* value;
};

using Launch = int32_t (*)(const Pair*, HWND, const char*);

struct Launcher : StandIn {
    Launcher() : StandIn("Quenza_Zelth_Launcher.dll", "ZELTH_LAUNCHER_JOURNAL") {}
    Launch launch = get<Launch>("quenza_zelth_launcher");
};

}  // namespace standintest
