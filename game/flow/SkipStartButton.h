#pragma once
// Skips the introduction to its last line, which follows one second later. The button goes for good.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class DialogueStartSystem;

class SkipStartButton : public Component, public IPointerDownHandler {
public:
    // The line the skip jumps to: the last one of the introduction.
    static constexpr int kLastIntroLine = 18;
    static constexpr float kWaitBeforeLastLine = 1;

    Ref<DialogueStartSystem> dialogueSystem;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(SkipStartButton, lb::Component, (dialogueSystem), ())
};

}  // namespace game
