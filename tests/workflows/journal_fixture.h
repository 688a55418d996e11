// A test whose stand-in writes its journal to a fresh file for the test's
// duration: the library is linked as a host links it, and the stand-ins are
// beside it in the build's bin folder.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/journal_reader.h"
#include "support/temp_folder.h"

namespace workflowtest {

class JournalTest : public ::testing::Test {
protected:
    explicit JournalTest(const char* journalVariable) : journal_(journalVariable, journalPath_.c_str()) {}
    std::vector<zovtest::JournalEntry> calls() const { return zovtest::readJournal(journalPath_); }

private:
    zovtest::TempFolder folder_{"zov journal \xC3\xA9"};
    std::string journalPath_ = folder_.file("journal \xE6\x97\xA5.jsonl");
    zovtest::ScopedEnv journal_;
};

}  // namespace workflowtest
