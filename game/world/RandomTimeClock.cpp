/*
 * Draws a time and a note, writes the time on the note through PickNote and passes the same
 * numbers to the clock panel.
 */
#include "game/world/RandomTimeClock.h"

#include <cstdio>

#include "game/world/ClockSystem.h"
#include "game/world/RandomPassword.h"

namespace game {

LB_REGISTER(RandomTimeClock)

std::string RandomTimeClock::TimeText(int h, int minuteStep) {
    char buffer[16];
    // Step 12 would print as 60, so it becomes 00 and the hour stays.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", h, minuteStep == 12 ? 0 : 5 * minuteStep);
    return buffer;
}

void RandomTimeClock::Start() {
    Random& random = engine().random();
    const int k = random.Range(0, kNotes);
    hours = random.Range(1, 13);
    // A step of five minutes, 1 to 12, not a minute count; the clock panel gets it unconverted.
    minutes = random.Range(1, 13);
    textMesh = PickNote(*this, "texts", texts, k, kNotes);
    if (WorldText* note = textMesh.Get()) note->text = TimeText(hours, minutes);
    if (ClockSystem* clock = clockSystem.Get()) {
        clock->hours = hours;
        clock->minutes = minutes;
    }
    engine().Destroy(this);
}

}  // namespace game
