#pragma once
// The play clock: minutes and seconds of game time since the introduction ended. It runs in fixed
// steps, so it stops whenever game time is frozen.
#include "game/framework/MonoCache.h"

namespace game {

class TimeLevelComplite : public MonoCache {
public:
    int minutes = 0;
    float seconds = 0;

    // A whole-second time fit to store and show.
    struct WholeTime {
        int minutes = 0;
        int seconds = 0;  // 0 to 59
    };
    // The clock's time with its seconds rounded half to even. `seconds` runs up to one fixed step
    // past 60 before it wraps, and anything from 59.5 rounds to 60, while every time display and
    // record comparison expects seconds below 60: such a minute is carried into `minutes`.
    WholeTime Rounded() const;
    static WholeTime Rounded(int minutes, float seconds);

protected:
    void FixedRun() override;

public:
    LB_COMPONENT(TimeLevelComplite, MonoCache, (minutes, seconds), ())
};

}  // namespace game
