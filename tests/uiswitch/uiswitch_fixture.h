// What the UI-switch tests share: a UI switch, the launcher stand-in's
// journal, and the "uiswitch" lines of a file logger on the default logging
// service, all in a fresh folder that also holds the product database's
// stores, so that nothing outside the test is read or written.
#pragma once
#include <gtest/gtest.h>
#include <zovservices.h>

#include <string>
#include <vector>

#include "../logging/log_file.h"
#include "support/journal_reader.h"
#include "support/temp_folder.h"

namespace uiswitchtest {

using Lines = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

struct UISwitchFixture : ::testing::Test {
    zovtest::TempFolder folder{"zov ui sw\xC3\xADtch \xE6\x97\xA5"};
    std::string journalPath = folder.file("launcher journal.jsonl");
    zovtest::ScopedEnv journalEnv{"ZELTH_LAUNCHER_JOURNAL", journalPath.c_str()};
    zovtest::ScopedEnv resultEnv{"ZELTH_LAUNCHER_RESULT", nullptr};
    zovtest::ScopedEnv masterEnv{"QUENZA_MARL_MASTER_DIR", folder.file("master").c_str()};
    zovtest::ScopedEnv cacheEnv{"QUENZA_MARL_CACHE_DIR", folder.file("cache").c_str()};
    zovtest::ScopedEnv levelEnv;
    zovtest::Held logging;
    std::string logPath = folder.file("ui log.txt");
    zovtest::Held service{C_ZOVUISwitchServiceCreate()};

    // `logLevel` is ZOVLogLevel for this process (NULL: the default, debug).
    explicit UISwitchFixture(const char* logLevel = nullptr);

    ZOVUISwitchServiceRef ui() const { return service.get(); }
    std::vector<zovtest::JournalEntry> launches() const { return zovtest::readJournal(journalPath); }
    // The messages of the "uiswitch" lines written so far, in order.
    Lines lines() const;
    void clearLines() const;
};

}  // namespace uiswitchtest
