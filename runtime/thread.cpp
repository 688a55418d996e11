#include "runtime/thread.h"

#include <memory>

ZOVThread::~ZOVThread() {
    if (handle) CloseHandle(handle);
}

bool ZOVThread::startDetached(Function function, void* argument) {
    if (!function) return false;
    auto thread = std::make_unique<ZOVThread>();
    thread->function = function;
    thread->argument = argument;
    if (!thread->start()) return false;
    thread.release();  // the new thread frees it when its routine returns
    return true;
}

bool ZOVThread::start() {
    auto record = std::make_unique<StartRecord>(StartRecord{this, function, argument});
    HANDLE created = CreateThread(nullptr, 0, &ZOVThread::run, record.get(), CREATE_SUSPENDED, nullptr);
    if (!created) return false;
    // Stored before the thread may run, because the thread frees this object
    // when its routine returns; from the resume on, only the local copy is used.
    handle = created;
    record.release();
    ResumeThread(created);
    SwitchToThread();
    return true;
}

DWORD WINAPI ZOVThread::run(LPVOID argument) {
    std::unique_ptr<StartRecord> record(static_cast<StartRecord*>(argument));
    record->function(record->argument);
    delete record->thread;  // closes the handle
    return 0;
}
