// Stand-in of the update manager's library tevnote.dll: records every call in
// the journal named by TEVNOTE_JOURNAL and answers what TEVNOTE_RESULT_<name>
// says (default 1, "succeeded", for every function).
//
// The LEID list: TevnoteGetLEIDList(buffer, size) takes the address of a
// caller's buffer and its size in bytes. When TEVNOTE_LEID_XML holds a list,
// the list and its terminating zero are copied into the buffer if they fit
// whole, and the default answer is the size they need (so a caller with too
// small a buffer learns what to give). Without a list the buffer is never
// touched: the values may be any numbers. The caller owns the buffer from
// start to end; the stand-in hands out no memory of its own, so there is
// nothing to free, and TevnoteRelease frees nothing either.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "journal/journal.h"

namespace {

constexpr char kLibrary[] = "tevnote.dll";
constexpr wchar_t kJournal[] = L"TEVNOTE_JOURNAL";

// A call whose arguments are plain values and whose default answer is 1.
uint32_t recordValues(const char* function, const wchar_t* answerVariable, std::initializer_list<uint64_t> values) {
    uint32_t result = 1;
    standin::recordCall(kLibrary, function, kJournal, [&](standin::Call& call) {
        call.numbers("args", values);
        result = call.answer32(answerVariable, 1);
        call.number("result", result);
    });
    return result;
}

}  // namespace

extern "C" {

uint32_t TevnoteGetLibVersion(uintptr_t value1, uintptr_t value2, uintptr_t value3, uintptr_t value4,
                              uintptr_t value5) {
    return recordValues("TevnoteGetLibVersion", L"TEVNOTE_RESULT_GETLIBVERSION", {value1, value2, value3, value4, value5});
}

uint32_t TevnoteGetLEIDList(uintptr_t buffer, uintptr_t size) {
    uint32_t result = 1;
    standin::recordCall(kLibrary, "TevnoteGetLEIDList", kJournal, [&](standin::Call& call) {
        call.numbers("args", {buffer, size});
        std::string list = call.setting(L"TEVNOTE_LEID_XML");
        uint64_t copied = 0;
        uint32_t fallback = 1;
        if (!list.empty()) {
            fallback = list.size() < UINT32_MAX ? static_cast<uint32_t>(list.size() + 1) : UINT32_MAX;
            if (buffer != 0 && size > list.size()) {
                std::memcpy(reinterpret_cast<char*>(buffer), list.c_str(), list.size() + 1);
                copied = list.size() + 1;
            }
        }
        result = call.answer32(L"TEVNOTE_RESULT_GETLEIDLIST", fallback);
        call.number("result", result);
        call.number("list_bytes", copied);
    });
    return result;
}

uint32_t TevnoteRelease(void) { return recordValues("TevnoteRelease", L"TEVNOTE_RESULT_RELEASE", {}); }

uint32_t TevnoteIsUpdaterEnabled(uintptr_t value1, uintptr_t value2) {
    return recordValues("TevnoteIsUpdaterEnabled", L"TEVNOTE_RESULT_ISUPDATERENABLED", {value1, value2});
}

uint32_t TevnoteLaunchQWPNotifierOnQuitIfReqd(uintptr_t value) {
    return recordValues("TevnoteLaunchQWPNotifierOnQuitIfReqd", L"TEVNOTE_RESULT_LAUNCHQWPNOTIFIERONQUITIFREQD", {value});
}

}  // extern "C"
