// Whether a thread has ended, as a session needs to know it: a session kept
// open for long holds what it last handed to each thread that used it, and
// drops that once the thread is gone. A thread gets its mark on first use; the
// callback of a fiber-local slot, which the system runs as the thread exits,
// marks it ended.
#pragma once
#include <windows.h>

#include <atomic>
#include <memory>

namespace marl {

struct ThreadLife {
    std::atomic<bool> ended{false};
};

class ThreadLives {
public:
    ThreadLives();
    // Frees the slot, which ends every thread's mark.
    ~ThreadLives();
    ThreadLives(const ThreadLives&) = delete;
    ThreadLives& operator=(const ThreadLives&) = delete;

    // The calling thread's mark, the same object for the thread's whole life;
    // NULL when the system had no slot to give (then no mark ever ends).
    std::shared_ptr<ThreadLife> current();

private:
    DWORD slot_;
};

}  // namespace marl
