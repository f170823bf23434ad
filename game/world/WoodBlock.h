#pragma once
// An obstacle cleared with a tool: the planks over the main exit, a brick wall, a basement grate,
// rubble in the mine. Near the player it offers the button of the tool held while the aim is on it.
#include <string>

#include "engine/audio/Audio.h"
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"

namespace game {

class Inventor;
class PlayerInteract;

class WoodBlock : public MonoCache {
public:
    static constexpr float kSoundDistance = 13.0f;   // its own sound plays only this close
    static constexpr float kButtonDistance = 10.0f;  // farther away the buttons are left alone

    Ref<SceneObject> buttonUI;         // the button for tagKey; a blast presses it on rubble
    Ref<SceneObject> buttonUIAnother;  // the button for tagKey2 (isAnotherWay)
    Ref<SceneObject> point;            // the player
    Ref<Inventor> inventor;
    Ref<PlayerInteract> playerInteract;
    std::string tagKey;
    std::string tagKey2;
    int textNeed = 0;
    Ref<AudioSource> audioSource;
    bool isAnotherWay = false;  // a second tool also works

protected:
    void FixedRun() override;

private:
    bool Offer(const Ref<SceneObject>& button);
    MissingFields missing_;

public:
    LB_COMPONENT(WoodBlock, MonoCache,
                 (buttonUI, buttonUIAnother, point, inventor, playerInteract, tagKey, tagKey2, textNeed, audioSource,
                  isAnotherWay),
                 ())
};

}  // namespace game
