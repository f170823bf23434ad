// The attic ritual built by its prefabs for the real player: the offerings in any order, the sigils
// in the right and a wrong order, a fifth candle, the pizza dropped onto its spot, the lighter on
// candles and on things that burn, the torn picture and the paper mask.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Colliders.h"
#include "game/death/WoodenMask.h"
#include "game/enemy/ClownRoom.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/RitualPrefabs.h"
#include "game/ui/HintPosition.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/world/Candle.h"
#include "game/world/ExitObryadChecker.h"
#include "game/world/LighterButton.h"
#include "game/world/MaskChecker.h"
#include "game/world/OwnButton.h"
#include "game/world/Picture.h"
#include "game/world/PizzaChecker.h"

using namespace game;

namespace {

// Centre of the ritual. Test positions are given relative to it, and the side to stand on is
// worked out from it.
constexpr lb::Vector3 kSpot{6, 0, -8};

// Builds the whole ritual around kSpot and plays it through aiming, holding and pressing. Most
// helpers leave the player standing and holding something new, so each one aims and fills the hand
// again for itself instead of relying on the step before.
class RitualTest : public lbtest::ClownRoomTest {
protected:
    void SetUp() override {
        // The base comes first: the clown, scene and player used below are set up by it.
        ClownRoomTest::SetUp();
        clown->object().SetActive(false);  // the ritual is done in peace here
        inv = player.inventor;
        RitualSetup setup;
        setup.position = kSpot;
        setup.fire = kSpot + lb::Vector3{0, 0, 4};
        ritual = BuildRitual(*scene, player, setup);
        checker = ritual.checker;
        Run(0.1);
    }

    // Stands the player `distance` away from `target` on the side `bearing` degrees round from -z,
    // looking straight at it.
    void Aim(lb::Vector3 target, float bearing = 0, float distance = 1.4f) {
        // Bearing 0 stands on the -z side looking towards +z, 90 on the -x side looking towards
        // +x, and 180 on the +z side. Only x and z are used for the player's place; the height is
        // always the standing one.
        const lb::Vector3 from = target + lb::Quaternion::Euler(0, bearing, 0) * lb::Vector3{0, 0, -distance};
        const float yaw = std::atan2(target.x - from.x, target.z - from.z) * 180.0f / 3.14159265f;
        const float eye = PlayerPoints::StandingCentre + PlayerPoints::CameraHeight;
        // The player is inactive during the move, so nothing of it runs between the old place and
        // the new one.
        player.player->SetActive(false);
        player.player->transform().SetPosition({from.x, PlayerPoints::StandingCentre, from.z});
        player.player->transform().SetRotation(lb::Quaternion::Euler(0, yaw, 0));
        player.player->SetActive(true);
        // Positive pitch looks down. A target 1.4 below the eye at distance 1.4 gives 45 degrees,
        // and one above the eye gives a negative angle. The division is by the horizontal
        // distance, which is exactly `distance`.
        player.controller->xRotation = std::atan2(eye - target.y, distance) * 180.0f / 3.14159265f;
        Run(0.1);
    }
    // The bearing that puts the player outside the ring of candles and sigils, facing `p`.
    static float Outward(lb::Vector3 p) { return std::atan2(p.x - kSpot.x, p.z - kSpot.z) * 180.0f / 3.14159265f + 180; }
    // For something on the +x side of the centre, Outward gives 90 + 180 = 270, which puts the
    // player further out on +x, looking back in.
    void AimFromOutside(lb::SceneObject* o) { Aim(o->transform().position(), Outward(o->transform().position())); }
    // Writes the item straight into the active slot without a pick-up, then refreshes the hands so
    // that what is held agrees with it. The short run lets the buttons react to the new item.
    void Hold(const std::string& item) {
        inv->ActiveSlot() = item;
        RefreshHands(*inv, nullptr);
        Run(0.06);
    }
    // Presses and releases with a frame between them. The press may destroy its own button, so the
    // release goes through the Ref, which then tests false, and not through the raw pointer.
    void Press(lb::SceneObject* button) {
        lb::Ref<lb::SceneObject> pressed = button;  // the picture's button goes with its last part
        lb::UISystem::Of(*engine).Press(*button);
        Step();
        if (pressed) lb::UISystem::Of(*engine).Release(*pressed);
        Step();
    }
    // Counts from the start of the recording and is never reset, so each expected number covers
    // the whole test so far.
    int Plays(const std::string& clip) { return static_cast<int>(lb::AudioSystem::Of(*engine).recording()->PlayCount(clip)); }

    // Fits one part per round and picks up where an earlier call stopped. Once the last part is
    // in, the button is destroyed, so it must not be called again on a finished picture.
    void FitPicture(int parts = Picture::kParts) {
        for (int i = 0; i < parts; ++i) {
            // Refilled every round because fitting a part empties the hand.
            Hold(Items::PartOfThePicture);
            Aim(ritual.picture->object().transform().position(), 180);
            ASSERT_TRUE(ritual.pictureButton->activeSelf()) << "part " << i + 1;
            Press(ritual.pictureButton);
        }
    }
    // Usable once per candle: a lit one is no longer offered, and the ASSERT would fail.
    void LightCandle(Candle* candle) {
        Hold(Items::Lighter);
        AimFromOutside(&candle->object());
        ASSERT_TRUE(ritual.lighterButton->activeSelf()) << candle->object().name;
        Press(ritual.lighterButton);
    }
    void LightCandles() {
        for (Candle* c : ritual.candles) LightCandle(c);
    }
    // Lets an item fall onto the ritual spot, or `offset` beside it.
    lb::SceneObject* DropOnSpot(const std::string& item, lb::Vector3 offset = {}) {
        // Starts 1.2 units above the ground and gets a second to fall and settle, so the item
        // reaches the spot by dropping and not by being placed in it.
        lb::SceneObject* o = BuildPickup(*scene, item, kSpot + offset + lb::Vector3{0, 1.2f, 0});
        Run(1.0);
        return o;
    }
    void OfferPizza() { DropOnSpot(Items::Pizza); }
    // One letter stands for one offering, which lets a string such as "zpc" describe an order.
    // Other letters do nothing.
    void Offer(char offering) {
        if (offering == 'p') FitPicture();
        if (offering == 'c') LightCandles();
        if (offering == 'z') OfferPizza();
    }
    // Sigils are numbered from 1 and stored from 0, so number 3 is element 2. Zero is not a valid
    // number.
    lb::SceneObject* Sigil(int number) { return ritual.sigils[static_cast<size_t>(number - 1)]; }
    // Touches the sigils in this order through the sigil button.
    void Touch(const std::string& numbers) {
        // Each character is one sigil's digit. A digit may appear only once per attempt, because a
        // touched sigil is not offered again and the ASSERT would fail.
        for (char n : numbers) {
            AimFromOutside(Sigil(n - '0'));
            ASSERT_TRUE(ritual.ownButtonObj->activeSelf()) << "sigil " << n;
            Press(ritual.ownButtonObj);
        }
    }
    // The checker component is removed when the ritual succeeds, so its absence is the sign of the
    // end. Callers run one more step first to let the removal take effect.
    bool Finished() { return ritual.root->GetComponent<ExitObryadChecker>() == nullptr; }

    Inventor* inv = nullptr;
    RitualHandles ritual;
    // Dangles once the ritual has succeeded, since the component is then gone. Whatever is needed
    // from it must be read before the last right touch.
    ExitObryadChecker* checker = nullptr;
};

// The parameter is the order of the offerings, one letter each as Offer reads them.
class RitualOrderTest : public RitualTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RitualOrderTest, TheOfferingsInAnyOrderBringOutTheSigilsAndTheRightOrderEndsTheRitual) {
    const std::string order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        // Checked before each offering, the last included, so two of the three are never enough.
        EXPECT_FALSE(ritual.own->activeSelf()) << "before offering " << i + 1;
        Offer(order[i]);
    }
    EXPECT_TRUE(checker->cartinaActive);
    EXPECT_EQ(checker->candleNumber, 4);
    EXPECT_TRUE(checker->pizzaActive);
    EXPECT_TRUE(ritual.own->activeSelf()) << "the sigils come out with the last offering";
    EXPECT_FALSE(checker->nonActiveEffect->activeSelf());
    EXPECT_TRUE(checker->ownEffect->activeSelf());
    EXPECT_EQ(Plays("RitualActive"), 1);
    // Taken while the checker still exists. The Ref can later tell that the pizza was destroyed,
    // which a raw pointer could not.
    lb::Ref<lb::SceneObject> pizza = checker->pizzaObj;
    ASSERT_TRUE(pizza.IsLive());

    Touch(ExitObryadChecker::kOwnSequence);
    Step();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(Plays("RitualPortal"), 1);
    EXPECT_EQ(Plays("RitualWrong"), 0);
    EXPECT_TRUE(ritual.hellEffect->activeSelf()) << "the fire opens";
    EXPECT_FALSE(ritual.root->FindChild("ActiveEffect")->activeSelf());
    // The finished picture is swapped as a whole: the bloody one appears and the three fitted
    // parts go dark.
    EXPECT_TRUE(ritual.root->FindChild("Picture/BloodCartina")->activeSelf());
    for (const char* part : {"Picture/Cartina1", "Picture/Cartina2", "Picture/Cartina3"})
        EXPECT_FALSE(ritual.root->FindChild(part)->activeSelf()) << part;
    EXPECT_FALSE(pizza.IsLive()) << "the pizza is taken";
}

// p: the picture, c: the candles, z: the pizza; each comes last once.
INSTANTIATE_TEST_SUITE_P(Orders, RitualOrderTest, ::testing::Values("pcz", "zpc", "czp"));

TEST_F(RitualTest, AWrongOrderRunsToFiveTouchesAndPutsTheSigilsBack) {
    for (char o : std::string("pcz")) Offer(o);
    ASSERT_TRUE(ritual.own->activeSelf());
    const std::string right = ExitObryadChecker::kOwnSequence;
    // The right order backwards: already wrong on the first touch, and the attempt goes on.
    const std::string wrong(right.rbegin(), right.rend());
    // Touches four of the five singly, to see the state between them. The reversed order uses the
    // same digits, so each sigil is still touched just once.
    for (int i = 0; i < 4; ++i) {
        Touch(wrong.substr(static_cast<size_t>(i), 1));
        // The touches are kept as a string of digits in the order made, with numberChecker
        // counting them alongside.
        EXPECT_EQ(checker->ownNumber, wrong.substr(0, static_cast<size_t>(i) + 1));
        EXPECT_EQ(checker->numberChecker, i + 1);
        lb::SceneObject* touched = Sigil(wrong[static_cast<size_t>(i)] - '0');
        // Touching replaces the sigil's name, and the name has to come back before the sigil can
        // be offered again.
        EXPECT_EQ(touched->GetComponent<NameObject>()->tagName, ExitObryadChecker::kOwnActive);
        EXPECT_EQ(touched->GetComponent<lb::MeshRenderer>()->material.shader, "Unlit") << "lit as touched";
        // A touched sigil is not offered again in this attempt.
        AimFromOutside(touched);
        EXPECT_FALSE(ritual.ownButtonObj->activeSelf());
    }
    EXPECT_EQ(Plays("OwnTouch"), 4);
    EXPECT_EQ(Plays("RitualWrong"), 0);

    // The fifth touch completes the attempt, and only now is it judged: the wrong sound plays, and
    // the digits and the count are cleared.
    Touch(wrong.substr(4, 1));
    EXPECT_EQ(Plays("RitualWrong"), 1);
    EXPECT_TRUE(checker->ownNumber.empty());
    EXPECT_EQ(checker->numberChecker, 0);
    for (int n = 1; n <= 5; ++n) {
        // All five names and materials must be restored, otherwise the next attempt could not
        // touch every sigil.
        EXPECT_EQ(Sigil(n)->GetComponent<NameObject>()->tagName, ExitObryadChecker::kOwnNames[n - 1]) << "sigil " << n;
        EXPECT_EQ(Sigil(n)->GetComponent<lb::MeshRenderer>()->material.shader, "Standard") << "sigil " << n;
    }
    EXPECT_FALSE(Finished());
    EXPECT_FALSE(ritual.hellEffect->activeSelf());

    // The next attempt starts afresh and can still succeed.
    Touch(right);
    Step();
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(ritual.hellEffect->activeSelf());
}

// The candle count has to be exactly four when the last offering arrives; more is as bad as fewer.
TEST_F(RitualTest, AFifthLitCandleMakesTheRitualImpossible) {
    lb::SceneObject* extra = Make("FifthCandle");
    extra->SetTag("Candle");
    extra->transform().SetPosition(kSpot + lb::Vector3{2.5f, 0.15f, 0});
    // Gives the candle something to be aimed at, since it is put together by hand here and not by
    // the ritual's prefab.
    extra->AddComponent<lb::BoxCollider>()->size = {0.25f, 0.3f, 0.25f};
    auto* fifth = extra->AddComponent<Candle>();
    // Marks it as a ritual candle that counts towards the checker set below, unlike a burnable
    // object, which leaves the count alone.
    fifth->isCandle = true;
    fifth->exitObryad = checker;
    fifth->point = player.player;
    fifth->fireParticle = Make("FifthFlame", extra);

    FitPicture();
    LightCandles();
    // The count passes through four before this, but the pizza is still missing then, so the
    // sigils cannot come out early.
    LightCandle(fifth);
    EXPECT_EQ(checker->candleNumber, 5);
    OfferPizza();
    EXPECT_TRUE(checker->pizzaActive);
    EXPECT_FALSE(ritual.own->activeSelf()) << "the sigils never come out";
    EXPECT_TRUE(checker->nonActiveEffect->activeSelf());
    EXPECT_EQ(Plays("RitualActive"), 0);
}

TEST_F(RitualTest, ThePizzaCountsOnlyWhenDroppedIntoItsSpot) {
    // Held by Ref because the spot is destroyed when it accepts the pizza.
    lb::Ref<lb::SceneObject> spot = &ritual.pizzaSpot->object();
    // First the wrong item in the right place, then the right item 0.9 units to the side. Neither
    // may use up the spot.
    DropOnSpot(Items::Hammer);
    DropOnSpot(Items::Pizza, {0.9f, 0, 0});  // beside the spot
    EXPECT_FALSE(checker->pizzaActive);
    EXPECT_TRUE(spot.IsLive());

    // In the hand, even right over the spot, it is no offering either.
    Hold(Items::Pizza);
    // Stands 0.3 units from the centre, so the held pizza is about where a dropped one would
    // count.
    Aim(kSpot, 0, 0.3f);
    EXPECT_FALSE(checker->pizzaActive);

    lb::SceneObject* pizza = BuildPickup(*scene, Items::Pizza, kSpot + lb::Vector3{0, 1.2f, 0});
    // Added after the pick-up's own model, which makes it the second child. The model at index 0
    // has to stay, so that the pizza is still seen lying there.
    lb::Ref<lb::SceneObject> smell = Make("Smell", pizza);  // the pick-up's second child goes with the offering
    lb::Ref<lb::SceneObject> model = pizza->children()[0];
    Run(1.0);
    EXPECT_TRUE(checker->pizzaActive);
    // The checker keeps the very object that was dropped, not a copy; it is taken away when the
    // ritual ends.
    EXPECT_EQ(checker->pizzaObj.Get(), pizza);
    EXPECT_EQ(pizza->GetComponent<NameObject>(), nullptr) << "no longer something to pick up";
    EXPECT_EQ(pizza->tag(), "Untagged");
    EXPECT_FALSE(smell.IsLive());
    EXPECT_TRUE(model.IsLive());
    EXPECT_FALSE(spot.IsLive()) << "the spot takes one offering";
}

TEST_F(RitualTest, TheLighterLightsCandlesForGoodAndBurnsOtherThingsAway) {
    Candle* candle = ritual.candles[0];
    for (const char* wrong : {"", Items::Hammer}) {
        Hold(wrong);
        AimFromOutside(&candle->object());
        EXPECT_FALSE(ritual.lighterButton->activeSelf()) << "holding \"" << wrong << "\"";
    }
    LightCandle(candle);
    EXPECT_TRUE(candle->firework);
    EXPECT_EQ(checker->candleNumber, 1);
    EXPECT_TRUE(candle->fireParticle->activeSelf());
    // The lighter stays in the hand, unlike the picture and mask parts, which are used up.
    EXPECT_EQ(inv->tagItem, Items::Lighter);
    EXPECT_TRUE(player.hintPosition->isDisableHints[Items::Lighter]);
    EXPECT_EQ(Plays("LighterFlick"), 1);
    Run(0.1);
    EXPECT_FALSE(ritual.lighterButton->activeSelf()) << "a lit candle is not offered again";
    // A second press of the stale button lights nothing more.
    candle->firework = false;
    // Called directly because the button is hidden and cannot be pressed. The lit flag is false
    // during the call, so it cannot be what stops a second count; the button must have let go of
    // its candle.
    ritual.lighter->OnPointerDown({});
    candle->firework = true;
    EXPECT_EQ(checker->candleNumber, 1);

    // The flame is drawn only near the player.
    Aim(candle->transform().position() + lb::Vector3{0, 0, 17}, 0, 1);
    // Aim stands 1 unit on the -z side of its target, so the player is 17 - 1 = 16 units from the
    // candle here and 12 - 1 = 11 below. The limit for drawing the flame lies between the two.
    EXPECT_FALSE(candle->fireParticle->activeSelf());
    Aim(candle->transform().position() + lb::Vector3{0, 0, 12}, 0, 1);
    EXPECT_TRUE(candle->fireParticle->activeSelf());

    Candle* burnable = BuildBurnable(*scene, player, kSpot + lb::Vector3{-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    // The box destroys itself once burnt, and the Ref is what can tell. The renderer pointer on
    // the next line may be used only while the box is live.
    lb::Ref<lb::SceneObject> box = &burnable->object();
    lb::MeshRenderer* look = box->GetComponentInChildren<lb::MeshRenderer>();
    Hold(Items::Lighter);
    // The box lies 5 units out on -x, so bearing 90 approaches it from outside the ring.
    Aim(box->transform().position(), 90);
    ASSERT_TRUE(ritual.lighterButton->activeSelf());
    Press(ritual.lighterButton);
    EXPECT_EQ(checker->candleNumber, 1) << "a burnable object is no ritual candle";
    Run(0.6);
    // The dissolve runs from the moment of lighting. After 0.6 s of roughly 1.35 it should be a
    // little under half, and the wide limits leave room for the extra frames of the press.
    const float halfway = look->material.GetFloat(Candle::kDissolveInput);
    EXPECT_GT(halfway, 0.4f);
    EXPECT_LT(halfway, 0.7f);
    Run(0.55);  // about 1.2 s on fire
    EXPECT_TRUE(box.IsLive());
    // Together about 1.5 s on fire, past the end at 1.35 s, while the check before it came at
    // about 1.2 s.
    Run(0.3);
    EXPECT_FALSE(box.IsLive()) << "gone after about 1.35 s";
}

TEST_F(RitualTest, ThePictureFillsPartByPart) {
    lb::SceneObject* frame = &ritual.picture->object();
    // Held by Ref since the button is destroyed with the last part.
    lb::Ref<lb::SceneObject> button = ritual.pictureButton;
    Aim(frame->transform().position(), 180);
    EXPECT_FALSE(button->activeSelf()) << "no part in the hand";
    // Aiming without a part still gives a prompt, so the player learns what is missing although
    // there is no button.
    EXPECT_EQ(player.playerInteract->textAim->text, player.languageData->Text(TextIds::Gameplay::PromptPictureNeedAll));

    // The frame, then the three parts; the last part takes the empty frame away.
    lb::SceneObject* images[4] = {frame->FindChild("NullImage"), frame->FindChild("Cartina1"), frame->FindChild("Cartina2"),
                                  frame->FindChild("Cartina3")};
    // Rows are the states after parts one to three; columns are the empty frame and then the three
    // parts. The second row, for example, shows the frame with parts one and two.
    const bool after[3][4] = {{true, true, false, false}, {true, true, true, false}, {false, true, true, true}};
    for (int i = 0; i < 3; ++i) {
        FitPicture(1);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(images[k]->activeSelf(), after[i][k]) << images[k]->name << " after part " << i + 1;
        EXPECT_TRUE(inv->tagItem.empty()) << "the part is used up";
        // Only the third part makes the picture count as an offering.
        EXPECT_EQ(checker->cartinaActive, i == 2);
    }
    EXPECT_TRUE(player.hintPosition->isDisableHints[Items::PartOfThePicture]);
    // The last part plays the completion sound in place of the ordinary one, hence two and one.
    EXPECT_EQ(Plays("PicturePart"), 2);
    EXPECT_EQ(Plays("PictureComplete"), 1);
    EXPECT_FALSE(button.IsLive());
    EXPECT_EQ(frame->GetComponent<Picture>(), nullptr) << "the picture is done";
}

// The parameter is true when the first half is fitted first and false for the other way round.
class PaperMaskTest : public RitualTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PaperMaskTest, BothHalvesInEitherOrderFinishTheMaskAndRevealTheSigilsNumbers) {
    const bool firstHalfFirst = GetParam();
    std::vector<lb::SceneObject*> numbers(ritual.sigilNumbers.begin(), ritual.sigilNumbers.end());
    // The mask gets the ritual's own sigil numbers, which stay hidden until both halves are in.
    PaperMaskHandles mask = BuildPaperMask(*scene, player, deth, kSpot + lb::Vector3{-3, 1.5f, 0}, 90, numbers);
    Run(0.1);
    const char* halves[2] = {Items::PartOfMask1, Items::PartOfMask2};
    if (!firstHalfFirst) std::swap(halves[0], halves[1]);

    Hold(Items::Lighter);
    Aim(mask.mask->transform().position(), 90);
    EXPECT_FALSE(mask.button->activeSelf()) << "the lighter is no half";
    for (int i = 0; i < 2; ++i) {
        Hold(halves[i]);
        // Bearing 90 stands on the mask's -x side. It is aimed at again each round because the
        // hand has changed since.
        Aim(mask.mask->transform().position(), 90);
        ASSERT_TRUE(mask.button->activeSelf()) << halves[i];
        Press(mask.button);
        EXPECT_EQ(mask.checker->maskPartCount, i + 1);
        EXPECT_TRUE(inv->tagItem.empty());
        EXPECT_TRUE(player.hintPosition->isDisableHints[halves[i]]);
        // "Part of mask 1" is the right half.
        lb::SceneObject* fitted = halves[i] == std::string(Items::PartOfMask1) ? mask.rightMask : mask.leftMask;
        EXPECT_TRUE(fitted->activeSelf()) << halves[i];
        // One half alone must change nothing but its own side of the mask.
        if (i == 0) {
            EXPECT_FALSE(mask.maskActive->activeSelf());
            for (lb::SceneObject* n : numbers) EXPECT_FALSE(n->activeSelf());
        }
    }
    EXPECT_TRUE(mask.maskActive->activeSelf());
    EXPECT_FALSE(mask.maskPassive->activeSelf());
    EXPECT_EQ(mask.mask->tag(), "Untagged");
    // The finished mask stops taking part: its checker is disabled, its tag cleared and its button
    // hidden.
    EXPECT_FALSE(mask.checker->enabled());
    EXPECT_FALSE(mask.button->activeSelf());
    for (lb::SceneObject* n : numbers) EXPECT_TRUE(n->activeSelf()) << "the finished mask shows the order";
    // The number shown on sigil 1 is its place in the right order. Were '1' the third digit of the
    // sequence, find would give 2 and the text would be "3".
    EXPECT_EQ(numbers[0]->GetComponent<lb::WorldText>()->text,
              std::to_string(std::string(ExitObryadChecker::kOwnSequence).find('1') + 1));
    // The collider is removed only by the end of a frame, so one step is needed before looking for
    // it.
    Step();
    EXPECT_EQ(mask.mask->GetComponent<lb::BoxCollider>(), nullptr) << "nothing more to aim at";
    EXPECT_EQ(Plays("MaskPart"), 2);
}

// Runs the test with both values, so each half comes first once.
INSTANTIATE_TEST_SUITE_P(Halves, PaperMaskTest, ::testing::Bool());

}  // namespace
