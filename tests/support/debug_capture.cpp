#include "support/debug_capture.h"

#include <windows.h>

#include <mutex>

namespace zovtest {
namespace {

constexpr DWORD kDbgPrintException = 0x40010006;  // DBG_PRINTEXCEPTION_C

std::mutex gMutex;
std::vector<std::string>* gLines = nullptr;
PVOID gHandler = nullptr;

LONG CALLBACK onException(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* rec = info->ExceptionRecord;
    if (rec->ExceptionCode != kDbgPrintException || rec->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    size_t length = static_cast<size_t>(rec->ExceptionInformation[0]);
    const char* text = reinterpret_cast<const char*>(rec->ExceptionInformation[1]);
    std::lock_guard<std::mutex> guard(gMutex);
    if (gLines && text) {
        // The length counts the terminating zero.
        gLines->emplace_back(text, length > 0 ? length - 1 : 0);
    }
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

DebugCapture::DebugCapture() {
    std::lock_guard<std::mutex> guard(gMutex);
    static std::vector<std::string> storage;
    storage.clear();
    gLines = &storage;
    if (!gHandler) gHandler = AddVectoredExceptionHandler(1, onException);
}

DebugCapture::~DebugCapture() {
    std::lock_guard<std::mutex> guard(gMutex);
    gLines = nullptr;
    if (gHandler) {
        RemoveVectoredExceptionHandler(gHandler);
        gHandler = nullptr;
    }
}

std::vector<std::string> DebugCapture::lines() const {
    std::lock_guard<std::mutex> guard(gMutex);
    return gLines ? *gLines : std::vector<std::string>{};
}

std::string DebugCapture::all() const {
    std::string out;
    for (const auto& l : lines()) out += l;
    return out;
}

void DebugCapture::clear() {
    std::lock_guard<std::mutex> guard(gMutex);
    if (gLines) gLines->clear();
}

size_t DebugCapture::count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& l : lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace zovtest
