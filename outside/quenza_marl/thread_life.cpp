#include "thread_life.h"

namespace marl {
namespace {

using Mark = std::shared_ptr<ThreadLife>;

// Runs on the exiting thread (or for every thread when the slot is freed).
void WINAPI threadEnded(void* value) {
    std::unique_ptr<Mark> mark(static_cast<Mark*>(value));
    (*mark)->ended.store(true, std::memory_order_release);
}

}  // namespace

ThreadLives::ThreadLives() : slot_(FlsAlloc(threadEnded)) {}

ThreadLives::~ThreadLives() {
    if (slot_ != FLS_OUT_OF_INDEXES) FlsFree(slot_);
}

std::shared_ptr<ThreadLife> ThreadLives::current() {
    if (slot_ == FLS_OUT_OF_INDEXES) return nullptr;
    if (auto* mark = static_cast<Mark*>(FlsGetValue(slot_))) return *mark;
    auto mark = std::make_unique<Mark>(std::make_shared<ThreadLife>());
    if (!FlsSetValue(slot_, mark.get())) return nullptr;
    // The slot owns it from now on; threadEnded gives it back.
    return *mark.release();
}

}  // namespace marl
