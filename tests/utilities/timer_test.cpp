#include <gtest/gtest.h>

#include <windows.h>

#include "runtime/timer.h"

namespace {

TEST(Timer, MeasuresFromTheLastStart) {
    startTimer();
    Sleep(100);
    float first = elapsedMilliseconds();
    EXPECT_GE(first, 80.0f);
    // Milliseconds, not microseconds, however long a loaded machine held the sleep up.
    EXPECT_LT(first, 60000.0f);
    startTimer();
    EXPECT_LT(elapsedMilliseconds(), first);
}

}  // namespace
