// A process-wide stopwatch on the performance counter.
#pragma once

// Records the current counter as the origin (0 until first called).
void startTimer();

// Milliseconds since the origin; 0 when the counter cannot be read or its
// frequency is 0.
float elapsedMilliseconds();
