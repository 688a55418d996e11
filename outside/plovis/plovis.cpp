// Stand-in of the product-registration library plovis.dll: records every call
// in the journal named by PLOVIS_JOURNAL and answers what PLOVIS_RESULT_<name>
// says. Defaults: no registration screen needed, nothing to send, sending
// succeeds (true), and the dialog answers 1 (shown and closed). No dialog is
// ever shown; the pairs are only read, up to the end of the list, and the
// values are never dereferenced.
#include <cstdint>

#include "journal/journal.h"

namespace {

constexpr char kLibrary[] = "plovis.dll";
constexpr wchar_t kJournal[] = L"PLOVIS_JOURNAL";

bool recordQuestion(const char* function, const wchar_t* answerVariable, bool fallback, uintptr_t value) {
    bool result = fallback;
    standin::recordCall(kLibrary, function, kJournal, [&](standin::Call& call) {
        call.numbers("args", {value});
        result = call.answerBool(answerVariable, fallback);
        call.boolean("result", result);
    });
    return result;
}

}  // namespace

extern "C" {

bool plovis_needsToShowRegistrationScreen(uintptr_t value) {
    return recordQuestion("plovis_needsToShowRegistrationScreen", L"PLOVIS_RESULT_NEEDSTOSHOWREGISTRATIONSCREEN", false,
                          value);
}

bool plovis_hasDataToSend(uintptr_t value) {
    return recordQuestion("plovis_hasDataToSend", L"PLOVIS_RESULT_HASDATATOSEND", false, value);
}

bool plovis_sendData(uintptr_t value) {
    return recordQuestion("plovis_sendData", L"PLOVIS_RESULT_SENDDATA", true, value);
}

int32_t plovis_showDialog(const standin::KeyValuePair* pairs, uintptr_t value) {
    int32_t result = 1;
    standin::recordCall(kLibrary, "plovis_showDialog", kJournal, [&](standin::Call& call) {
        call.pairs(pairs);
        call.numbers("args", {value});
        result = static_cast<int32_t>(call.answer32(L"PLOVIS_RESULT_SHOWDIALOG", 1));
        call.signedNumber("result", result);
    });
    return result;
}

}  // extern "C"
