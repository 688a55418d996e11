// Stand-in of the outside workflow launcher Quenza_Zelth_Launcher.dll: starts
// nothing, records every launch in the journal named by ZELTH_LAUNCHER_JOURNAL
// (the pairs up to the end of the list, the window as a number, the workflow
// type or null) and answers ZELTH_LAUNCHER_RESULT, 0 ("launched") by default.
#include <windows.h>

#include <cstdint>

#include "journal/journal.h"

extern "C" int32_t quenza_zelth_launcher(const standin::KeyValuePair* pairs, HWND window, const char* workflowType) {
    int32_t result = 0;
    standin::recordCall("Quenza_Zelth_Launcher.dll", "quenza_zelth_launcher", L"ZELTH_LAUNCHER_JOURNAL",
                        [&](standin::Call& call) {
                            call.pairs(pairs);
                            call.number("window", reinterpret_cast<uintptr_t>(window));
                            call.text("type", workflowType);
                            result = static_cast<int32_t>(call.answer32(L"ZELTH_LAUNCHER_RESULT", 0));
                            call.signedNumber("result", result);
                        });
    return result;
}
