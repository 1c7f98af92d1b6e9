// One notice that today's times may have changed: the year table was recomputed or the working settings
// became the applied ones. Whoever recomputes or applies raises it; the windows that show times follow it
// (the program's wiring names them), so that no caller has to know every window that shows a time.
#pragma once

#include <functional>

namespace dunel {

// Adds a follower; followers run in the order they were added.
void FollowTimesChanged(std::function<void()> follower);
// Runs every follower. A follower that throws does not keep the next ones from running.
void NotifyTimesChanged();
// Forgets every follower (a test cuts the windows off, the wiring starts again from nothing).
void ForgetTimesFollowers();

}  // namespace dunel
