// Threads that nobody joins: the routine runs on a new thread, which frees its
// own bookkeeping when the routine returns.
#pragma once
#include <windows.h>

class ZOVThread {
public:
    using Function = void (*)(void* argument);

    ZOVThread() = default;
    ~ZOVThread();  // closes the handle when it is set
    ZOVThread(const ZOVThread&) = delete;
    ZOVThread& operator=(const ZOVThread&) = delete;

    // Runs function(argument) on a new detached thread. A NULL routine starts
    // nothing. Answers false when no thread could be created: the routine will
    // then never run, and a caller that depends on it must not wait for it.
    static bool startDetached(Function function, void* argument);

    // Creates and starts the thread for `function` and `argument`; false when
    // the platform refused (nothing of the attempt is left behind).
    bool start();

private:
    struct StartRecord {
        ZOVThread* thread;
        Function function;
        void* argument;
    };
    static DWORD WINAPI run(LPVOID record);

    HANDLE handle = nullptr;
    Function function = nullptr;
    void* argument = nullptr;
};
