#pragma once
// The attic ritual. Three offerings in any order (the torn picture made whole, exactly four lit
// candles, the pizza on the ritual spot) bring out five numbered sigils; touching them in the one
// right order turns the picture bloody and opens the fire. An attempt always runs to five touches,
// and a wrong one puts the sigils back.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/framework/NameObject.h"
#include "game/world/Door.h"

namespace game {

class ExitObryadChecker : public Component {
public:
    // The sigils' labels, numbers 1 to 5 in order, and the label of a sigil touched in this attempt.
    static constexpr const char* kOwnNames[5] = {"OwnOne", "OwnTwo", "OwnThree", "OwnFour", "OwnFive"};
    static constexpr const char* kOwnActive = "OwnActive";
    static constexpr int kOwnCount = 5;
    // The right order of the sigils; the finished paper mask paints these numbers by them.
    static constexpr const char* kOwnSequence = "42513";
    static constexpr int kRitualCandles = 4;

    std::string ownNumber;  // the digits touched so far in this attempt
    std::vector<Ref<MeshRenderer>> ownRenderers;  // the sigils, numbers 1 to 5
    std::vector<Ref<NameObject>> ownNames;
    Material ownMaterial;  // an untouched sigil
    Ref<SceneObject> own;  // holds the sigils; hidden until the offerings are complete
    int candleNumber = 0;
    bool cartinaActive = false;  // the picture is whole
    bool pizzaActive = false;
    Ref<SceneObject> nonActiveEffect;
    Ref<SceneObject> activeEffect;
    Ref<SceneObject> hellEffect;
    Ref<SceneObject> ownEffect;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> ownSound;
    std::shared_ptr<AudioClip> activeSound;
    std::shared_ptr<AudioClip> badSound;
    std::shared_ptr<AudioClip> portalSound;
    Ref<SceneObject> pizzaObj;
    std::vector<Ref<SceneObject>> partOfCartina;
    Ref<SceneObject> bloodCartina;
    int numberChecker = 0;  // touches in this attempt

    // After every offering.
    void CheckObryad();
    // After every sigil touch.
    void OwnChecker();

    // The sigil number a label names (1 to 5), or 0 for any other label.
    static int OwnNumberOf(const std::string& tagName);

private:
    void Play(const std::shared_ptr<AudioClip>& clip);
    void ReloadOwns();

    bool ownCheckActive = false;  // the sigils were touched in the right order
    MissingFields missing_;

public:
    LB_COMPONENT(ExitObryadChecker, lb::Component,
                 (ownNumber, ownRenderers, ownNames, ownMaterial, own, candleNumber, cartinaActive, pizzaActive,
                  nonActiveEffect, activeEffect, hellEffect, ownEffect, source, ownSound, activeSound, badSound,
                  portalSound, pizzaObj, partOfCartina, bloodCartina, ownCheckActive, numberChecker),
                 (CheckObryad, OwnChecker))
};

}  // namespace game
