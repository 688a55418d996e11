// Captures what the process writes to its standard error stream while the
// object lives: descriptor 2 of the C runtime is pointed at a file of its own
// and given back afterwards. The library and the tests share one C runtime
// (msvcrt.dll), so the library's writes land there too.
#pragma once
#include <string>

#include "support/temp_folder.h"

namespace zovtest {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written so far, read back from the file without flushing
    // the stream first: what a writer did not flush is not there yet.
    std::string text() const;

private:
    TempFolder folder_{"zov stderr"};
    int saved_ = -1;
};

}  // namespace zovtest
