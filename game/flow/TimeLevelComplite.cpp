/*
 * Counts seconds in fixed steps and turns a full 60 into a minute; Rounded derives whole seconds
 * without changing the clock.
 */
#include "game/flow/TimeLevelComplite.h"

namespace game {

LB_REGISTER(TimeLevelComplite)

void TimeLevelComplite::FixedRun() {
    if (seconds < 60) {
        seconds += engine().deltaTime();
    } else {
        minutes += 1;
        seconds = 0;
    }
}

TimeLevelComplite::WholeTime TimeLevelComplite::Rounded() const { return Rounded(minutes, seconds); }

TimeLevelComplite::WholeTime TimeLevelComplite::Rounded(int minutes, float seconds) {
    int whole = Mathf::RoundToInt(seconds < 0 ? 0 : seconds);
    WholeTime t;
    // For 3 minutes and 59.7 seconds whole is 60, which gives 4 minutes and 0 seconds.
    t.minutes = minutes + whole / 60;
    t.seconds = whole % 60;
    return t;
}

}  // namespace game
