/*
 * Runs the ritual in two passes through CheckObryad. The first, with ownCheckActive false, reveals
 * the sigils and stops. OwnChecker then compares the touched digits with the right order, and on a
 * match sets ownCheckActive and calls CheckObryad again, which must pass the same offering test
 * before it reaches the finish.
 */
#include "game/world/ExitObryadChecker.h"

#include "game/framework/ObjectTools.h"

namespace game {

LB_REGISTER(ExitObryadChecker)

int ExitObryadChecker::OwnNumberOf(const std::string& tagName) {
    for (int i = 0; i < kOwnCount; ++i)
        if (tagName == kOwnNames[i]) return i + 1;
    // Zero is free to mean no sigil because matches start at 1: "OwnThree" is found at index 2 and
    // gives 3.
    return 0;
}

void ExitObryadChecker::Play(const std::shared_ptr<AudioClip>& clip) {
    if (missing_.Check(*this, source.IsLive(), "source")) source->PlayOneShot(clip);
}

void ExitObryadChecker::CheckObryad() {
    // A fifth lit candle spoils the count for good: the offerings never count as complete again.
    if (!cartinaActive || candleNumber != kRitualCandles || !pizzaActive) return;
    Play(activeSound);
    missing_.Check(*this, own.IsLive(), "own");
    SetShown(own, true);
    SetShown(nonActiveEffect, false);
    SetShown(ownEffect, true);
    if (!ownCheckActive) return;

    for (auto& part : partOfCartina) SetShown(part, false);
    SetShown(bloodCartina, true);
    SetShown(activeEffect, false);
    missing_.Check(*this, hellEffect.IsLive(), "hellEffect");
    SetShown(hellEffect, true);
    if (SceneObject* pizza = pizzaObj.Get()) engine().Destroy(pizza);
    engine().Destroy(this);
}

void ExitObryadChecker::OwnChecker() {
    // Tested before counting: the right fifth touch arrives with numberChecker at 4 and returns,
    // while a wrong one raises it to 5 and resets the attempt.
    if (ownNumber == kOwnSequence) {
        Play(portalSound);
        ownCheckActive = true;
        CheckObryad();
        return;
    }
    numberChecker += 1;
    if (numberChecker < kOwnCount) {
        Play(ownSound);
        return;
    }
    Play(badSound);
    numberChecker = 0;
    ownNumber.clear();
    ReloadOwns();
}

void ExitObryadChecker::ReloadOwns() {
    for (auto& r : ownRenderers)
        if (MeshRenderer* p = r.Get()) p->material = ownMaterial;
    for (size_t i = 0; i < ownNames.size() && i < static_cast<size_t>(kOwnCount); ++i)
        if (NameObject* label = ownNames[i].Get()) label->tagName = kOwnNames[i];
}

}  // namespace game
