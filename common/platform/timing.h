#pragma once
// Paced waits.

// Waits `ms` milliseconds. Consecutive delays are scheduled against absolute
// deadlines, so drawing between them does not add up; after a wait for input
// the schedule starts again from the present moment.
void Delay(int ms);

namespace platform {
// After a wait for input (or at a program's start), the next Delay counts from
// the present moment.
void RestartSchedule();
}  // namespace platform
