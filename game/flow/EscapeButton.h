#pragma once
// The button an exit shows once it is open: it hides the clown, plays the exit's sound and starts
// the win. The exit type decides the ending with the clown's defeat.
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class WinLevelSystem;

class EscapeButton : public Component, public IPointerDownHandler {
public:
    // Exit types: 0 the main exit door, 1 the elevator, 2 the mine ladder, 3 the secret door.
    static constexpr int kMainDoor = 0;
    static constexpr int kElevator = 1;
    static constexpr int kMineLadder = 2;
    static constexpr int kSecretDoor = 3;

    int escapeType = 0;  // written by the exit before it shows the button
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<AudioClip>> escapeSounds;  // indexed by escapeType
    Ref<WinLevelSystem> winLevel;
    Ref<SceneObject> enemy;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(EscapeButton, lb::Component, (escapeType, audioSource, escapeSounds, winLevel, enemy), ())
};

}  // namespace game
