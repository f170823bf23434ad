#pragma once
// The torn picture of the ritual: three parts to fit. While a part is held and the picture is in
// the aim, its button is offered; the whole picture is one of the ritual's offerings.
#include <memory>

#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class ExitObryadChecker;
class Inventor;
class PlayerInteract;

class Picture : public MonoCache {
public:
    static constexpr float kButtonDistance = 10.0f;
    static constexpr int kParts = 3;

    Ref<SceneObject> point;     // the player's position
    Ref<SceneObject> buttonUI;  // carries ButtonPicture
    Ref<SceneObject> cartina1;
    Ref<SceneObject> cartina2;
    Ref<SceneObject> cartina3;
    Ref<SceneObject> nullImage;  // the empty frame
    int partInt = 0;             // parts fitted
    Ref<Inventor> inventor;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    std::shared_ptr<AudioClip> soundComplete;
    Ref<ExitObryadChecker> exitObryad;
    Ref<PlayerInteract> playerInteract;
    int textNeedAll = 0;   // prompt with no part fitted
    int textNeedSome = 0;  // prompt with some parts fitted

    // Shows the parts fitted so far; the third completes the offering.
    void PictureState();

protected:
    void Start() override;
    void Run() override;

private:
    void Play(const std::shared_ptr<AudioClip>& clip);
    MissingFields missing_;

public:
    LB_COMPONENT(Picture, MonoCache,
                 (point, buttonUI, cartina1, cartina2, cartina3, nullImage, partInt, inventor, audioSource, sound,
                  soundComplete, exitObryad, playerInteract, textNeedAll, textNeedSome),
                 (PictureState))
};

}  // namespace game
