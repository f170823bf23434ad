#pragma once
// Draws the clock puzzle's time when the level starts, writes it on one of the first three notes
// and hands it to the clock panel; then removes itself.
#include <string>
#include <vector>

#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class ClockSystem;

class RandomTimeClock : public Component {
public:
    static constexpr int kNotes = 3;

    Ref<WorldText> textMesh;  // the note chosen
    std::vector<Ref<WorldText>> texts;
    int hours = 0;
    int minutes = 0;
    Ref<ClockSystem> clockSystem;

    // "07:35" for hour 7 and minute step 7; step 12 is the full hour, "07:00".
    static std::string TimeText(int hours, int minuteStep);

protected:
    void Start() override;

public:
    LB_COMPONENT(RandomTimeClock, lb::Component, (textMesh, texts, hours, minutes, clockSystem), ())
};

}  // namespace game
