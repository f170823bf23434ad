#pragma once
// The player's two hands: which item each holds, which hand is active, the held item's model,
// the drop and shoot buttons, and the lock-pick and ticket counters.
#include "engine/audio/Audio.h"
#include "engine/animation/Animator.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class HintPosition;
class ItemsImage;
class LinePosition;

class Inventor : public MonoCache {
public:
    std::vector<Ref<SceneObject>> items;      // hand models, one per holdable item (NameObject tagName = item)
    std::vector<Ref<SceneObject>> dropItems;  // pick-up templates created when an item is dropped
    Ref<SceneObject> buttonDrop;
    std::string tagItem1;  // hand 1 (active when id is 0); empty: nothing
    std::string tagItem2;  // hand 2 (active when id is 1)
    std::string tagItem;   // the held item: the active hand's slot as of the last ItemChecker
    int id = 0;            // the active hand
    uint32_t triggerWall = 0;  // what counts as a wall right in front of the player
    int picklockAmount = 0;
    int ticketAmount = 0;
    Ref<SceneObject> buttonShoot;
    Ref<SceneObject> buttonShootAds;
    Ref<SceneObject> shotgunMagazineUI;
    Ref<SceneObject> glueEffect;
    Ref<LinePosition> linePosition;
    Ref<ItemsImage> itemsImage;
    Ref<SceneObject> emptySprayObj;
    Ref<SceneObject> itemsT;
    Ref<SceneObject> glueLineT;
    Ref<SceneObject> partMask1T;
    Ref<SceneObject> partMask2T;
    Ref<SceneObject> redCardTextT;
    Ref<SceneObject> greenCardTextT;
    Ref<SceneObject> yellowCardTextT;

    // The held item follows the active hand; the hand pictures follow.
    void ItemChecker();
    // Shows the held item's model, places it for the active hand and sets up the shoot button.
    void ItemActive();
    // The empty spray can is thrown a second after the last spray.
    void StartDropEmptySpray();
    // The active hand's slot, whichever hand that is.
    std::string& ActiveSlot() { return id == 1 ? tagItem2 : tagItem1; }

protected:
    void Start() override;
    void FixedRun() override;

private:
    void RotateForHand();
    void Weapon();
    void DropChecker();
    void DropEmptySpray();
    void ColliderEmptySpray();

public:
    LB_COMPONENT(Inventor, MonoCache,
                 (items, dropItems, buttonDrop, tagItem1, tagItem2, tagItem, id, triggerWall, picklockAmount, ticketAmount,
                  buttonShoot, buttonShootAds, shotgunMagazineUI, glueEffect, linePosition, itemsImage, emptySprayObj, itemsT,
                  glueLineT, partMask1T, partMask2T, redCardTextT, greenCardTextT, yellowCardTextT),
                 (ItemChecker, ItemActive, StartDropEmptySpray, DropEmptySpray, ColliderEmptySpray))
};

// Retires the held item's hint: it has been used where it belongs, even if it stays in the hand.
void RetireHeldHint(Inventor& inventor, HintPosition& hints);
// The shared step when an item is used up: its hint is retired, the active hand empties, and the
// hands are refreshed.
void ConsumeHeldItem(Inventor& inventor, HintPosition& hints);
// The standard refresh after a change of a slot or of the active hand.
void RefreshHands(Inventor& inventor, HintPosition* hints);

// The pictures of both hands (the active one bright) and the two counters.
class ItemsImage : public MonoCache {
public:
    Ref<Image> imageHand1;
    Ref<Image> imageHand2;
    std::vector<std::string> sprites;  // each named exactly like the item it shows
    std::string spriteNull;
    std::string spriteNull2;
    Ref<Text> picklockTextUI;
    Ref<Text> ticketTextUI;
    Ref<Inventor> inventor;

    void ImageChecker();
    void Clear();

protected:
    void Start() override;
    void Run() override;

public:
    LB_COMPONENT(ItemsImage, MonoCache,
                 (imageHand1, imageHand2, sprites, spriteNull, spriteNull2, picklockTextUI, ticketTextUI, inventor),
                 (ImageChecker, Clear))
};

// While the glue is held: where it would land, and whether there is floor to shoot it at.
class LinePosition : public MonoCache {
public:
    Ref<ParticleEffect> particleSys;
    Ref<SceneObject> pointStart;
    Ref<Inventor> inventor;
    Ref<SceneObject> glueSpawnRenderer;
    Ref<SceneObject> gluePoint;
    Vector3 pos;

protected:
    void Run() override;
    void FixedRun() override;

public:
    LB_COMPONENT(LinePosition, MonoCache, (particleSys, pointStart, inventor, glueSpawnRenderer, gluePoint, pos), ())
};

// Drops the held item at the drop point as a new pick-up.
class ButtonDrop : public Component, public IPointerDownHandler {
public:
    Ref<Inventor> inventor;
    Ref<HintPosition> hintPosition;
    Ref<SceneObject> pointDrop;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> throwSound;

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonDrop, lb::Component, (inventor, hintPosition, pointDrop, audioSource, throwSound), ())
};

// Selects a hand.
class ButtonInventor : public Component, public IPointerDownHandler {
public:
    int idButton = 0;
    Ref<Inventor> inventor;
    Ref<HintPosition> hintPosition;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<Animator> animator;

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonInventor, lb::Component, (idButton, inventor, hintPosition, audioSource, sound, animator), ())
};

}  // namespace game
