// The clown's defeat in the ritual's fire with the real clown and player: the death itself, the
// secret hand with its key, deaths of the player afterwards, what the mask reveals, and the death
// scene's random set piece.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/navigation/Navigation.h"
#include "game/death/RandomDeadScene.h"
#include "game/death/TriggerDeadClown.h"
#include "game/death/WoodenMask.h"
#include "game/enemy/ClownRoom.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/enemy/SecretClownHand.h"
#include "game/enemy/TheEndClownAnimator.h"
#include "game/flow/WinLevelSystem.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/RitualPrefabs.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// On the clown's way from its start to its first waypoint.
constexpr lb::Vector3 kFire{-1.4f, 0, 5};
constexpr lb::Vector3 kHand{8, 0, -12};

// Adds a fire with a defeat volume on the clown's path to the room the base fixture builds. The
// tests let the real clown walk there by itself, so they depend on its route as well as on the
// volume.
class ClownDefeatTest : public lbtest::ClownRoomTest {
protected:
    // withVoice is set ahead of the base SetUp, the call that can act on it; the tests read
    // clownHandles.voice without a null check. The volume comes last because its links need the
    // win system, the hand and the fire to exist already.
    void SetUp() override {
        withVoice = true;
        ClownRoomTest::SetUp();
        engine->RegisterScene("GameOver", [](lb::Scene& s) { s.CreateObject("GameOverMarker"); });
        win = Make("WinLevel")->AddComponent<WinLevelSystem>();
        hand = BuildSecretHand(*scene, kHand);
        fire = Make("HellEffect");
        fire->transform().SetPosition(kFire);
        DefeatLinks links;
        links.clown = &clownHandles;
        links.player = &player;
        links.dethRespawn = deth;
        links.healthManager = health;
        links.winLevel = win;
        links.secretHand = hand.secretHand;
        volume = BuildDefeatVolume(*scene, fire, {3, 2.5f, 3}, links);
        Step();
    }

    // Lets the clown walk on until it has walked into the fire.
    void WaitForTheDefeat() {
        // The bound of 1000 steps turns a clown that never arrives into a failure instead of an
        // endless loop. A fatal assertion leaves only this helper, so the calling test still runs
        // on after it.
        for (int i = 0; i < 1000 && !deth->isEnemyDie; ++i) Step();
        ASSERT_TRUE(deth->isEnemyDie) << "the clown never reached the fire";
    }
    // Writes the item's name straight into the active slot, with no pick-up involved. The slot is
    // only data: RefreshHands has to follow to bring the hands in line with it.
    void Hold(const std::string& item) {
        player.inventor->ActiveSlot() = item;
        RefreshHands(*player.inventor, nullptr);
        Step();
    }
    // The count adds up over the engine's recording, so an expected 1 means the clip has played
    // exactly once so far, not that it is playing now.
    int Plays(const std::string& clip) { return static_cast<int>(lb::AudioSystem::Of(*engine).recording()->PlayCount(clip)); }

    WinLevelSystem* win = nullptr;
    SecretHandHandles hand;
    lb::SceneObject* fire = nullptr;
    // Not to be used after the defeat, which destroys the volume's object.
    TriggerDeadClown* volume = nullptr;
};

TEST_F(ClownDefeatTest, TheClownWalkingIntoTheFireDiesForGood) {
    // Taken before the defeat, because a Ref can still be asked whether its object is live once
    // the object is gone, which the raw pointer cannot.
    lb::Ref<lb::SceneObject> volumeObj = &volume->object();
    // The player walking through the fire changes nothing (the clown is away meanwhile, or it
    // would see the player ahead of it).
    clownHandles.clown->SetActive(false);
    PlacePlayer(kFire);
    Run(0.3);
    EXPECT_FALSE(deth->isEnemyDie);
    EXPECT_TRUE(volumeObj.IsLive());
    PlacePlayer({0, 0, -15});
    clownHandles.clown->SetActive(true);

    Hold(Items::Shotgun);
    lb::SceneObject* gun = player.handsRoot->FindChild(Items::Shotgun);
    ASSERT_TRUE(gun->activeSelf());
    Inventor& inv = *player.inventor;
    // Either shoot button will do here, but both must be off after the defeat. Without one showing
    // now, the later checks would pass with nothing having been hidden.
    ASSERT_TRUE(inv.buttonShoot->activeSelf() || inv.buttonShootAds->activeSelf());
    WaitForTheDefeat();
    // Read right after the step in which the flag turned true, so the 7 s wait below is measured
    // from the defeat to within one step.
    const double defeatedAt = engine->time();
    EXPECT_FALSE(clown->enabled());
    EXPECT_FALSE(clownHandles.destability->enabled());
    EXPECT_FALSE(clownHandles.agent->enabled());
    EXPECT_TRUE(clownHandles.animator->GetBool("Dead"));
    EXPECT_TRUE(win->isEnemyWin) << "the good ending";
    EXPECT_EQ(health->healthAmount, 1) << "one balloon left";
    EXPECT_TRUE(clownHandles.voice->isClownDead);
    EXPECT_EQ(Plays("ClownLine" + std::to_string(ReplicyClown::kDeadLine)), 1) << "its last line";
    EXPECT_FALSE(clownHandles.attackMusic->object().activeSelf()) << "the chase ambience is gone";
    EXPECT_TRUE(fire->FindChild("ClownFire")->activeSelf());
    EXPECT_FALSE(gun->activeSelf()) << "the weapons are gone";
    EXPECT_FALSE(inv.buttonShoot->activeSelf());
    EXPECT_FALSE(inv.buttonShootAds->activeSelf());

    const lb::Vector3 fellAt = ClownAt();
    Run(2.0);
    EXPECT_FALSE(volumeObj.IsLive()) << "the defeat happens once";
    EXPECT_LT(lb::Vector3::Distance(ClownAt(), fellAt), 0.01f) << "nothing moves it again";
    EXPECT_EQ(clownHandles.animator->currentStateName(), "Dead");

    // The hand comes out with the key 7 s after the defeat.
    Run(7.0 - 0.1 - (engine->time() - defeatedAt));
    // The 2 s already run are subtracted from the wait above, so this check falls 6.9 s after the
    // defeat and the next one at 7.1 s. Together they hold the hand's appearance to a window of
    // 0.2 s.
    EXPECT_FALSE(hand.hand->activeSelf());
    Run(0.2);
    ASSERT_TRUE(hand.hand->activeSelf());
    EXPECT_FALSE(clownHandles.voice->object().activeSelf()) << "silent after its last line";
    Run(1.0);
    EXPECT_EQ(hand.animator->currentStateName(), "Hold") << "it waits for the key to be taken";

    // The player takes the key with the pick-up button, and the hand goes.
    Hold("");
    // Read only after the hand has come to its Hold state, so that the player is placed and aimed
    // at where the key really rests.
    const lb::Vector3 key = hand.secretKey->transform().position();
    PlacePlayer(key + lb::Vector3{0, 0, -1.3f});
    const float eye = PlayerPoints::StandingCentre + PlayerPoints::CameraHeight;
    // Pitch in degrees from the eye down to the key, 1.3 away along z. An eye 0.65 above the key,
    // for example, gives atan2(0.65, 1.3), about 26.6 degrees; a positive value looks down.
    player.controller->xRotation = std::atan2(eye - key.y, 1.3f) * 180.0f / 3.14159265f;
    Run(0.1);
    // Fatal, because the button acts on what the player has in sight: pressing it with something
    // else there would make the checks below meaningless.
    ASSERT_EQ(player.playerInteract->hit.object(), hand.secretKey) << "the key is in sight";
    lb::UISystem::Of(*engine).Press(player.buttonInteract->object());
    Run(0.1);
    EXPECT_EQ(player.inventor->tagItem, Items::SecretKey);
    EXPECT_EQ(hand.root->GetComponent<SecretClownHand>(), nullptr) << "its work is done";
    Run(1.0);
    EXPECT_EQ(hand.animator->currentStateName(), "Off");
}

TEST_F(ClownDefeatTest, ADeathAfterTheDefeatCostsNothingAndEndsTheRunWithoutATicket) {
    WaitForTheDefeat();
    const lb::Vector3 fellAt = ClownAt();
    // One balloon is left after the defeat, so this ticket alone decides whether the player
    // survives. It has to be there but is not taken, and setting it to 0 further down makes the
    // same death final.
    player.inventor->ticketAmount = 1;
    ASSERT_TRUE(DethRespawn::Survives(*health, *player.inventor));
    deth->Kill(deth->sound, *health, *player.inventor);
    EXPECT_EQ(player.inventor->ticketAmount, 1) << "the ticket is not spent";
    EXPECT_EQ(health->healthAmount, 1);
    Run(DethRespawn::kRespawnSeconds + 0.2);
    EXPECT_TRUE(player.player->activeSelf()) << "respawned";
    EXPECT_LT(lb::Vector3::Distance(ClownAt(), fellAt), 0.01f) << "the dead clown is not put back";
    EXPECT_FALSE(clown->enabled());

    player.inventor->ticketAmount = 0;
    ASSERT_FALSE(DethRespawn::Survives(*health, *player.inventor));
    deth->Kill(deth->sound, *health, *player.inventor);
    EXPECT_FALSE(player.player->activeSelf());
    EXPECT_TRUE(deth->deadCamera->activeSelf()) << "the run ends";
    // Longer than the half second that the final death waits before it loads the game-over scene.
    Run(0.6);
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name(), "GameOver");
}

TEST_F(ClownDefeatTest, AHalfWiredFireStillDestroysTheClownAndNamesWhatItLacks) {
    // Earlier on the clown's way than the fully wired one, and wired to the clown alone.
    lb::SceneObject* early = Make("EarlyFire");
    // Nearly on the same line from the origin as kFire: -0.55 / 2 is -0.275 and -1.4 / 5 is -0.28.
    // If the clown's start or first waypoint moves, both points have to move with it.
    early->transform().SetPosition({-0.55f, 0, 2});
    DefeatLinks clownOnly;
    clownOnly.clown = &clownHandles;
    BuildDefeatVolume(*scene, early, {1.5f, 2.5f, 1.5f}, clownOnly);
    // Waits on the clown's own component and not on isEnemyDie: this volume has no link to
    // DethRespawn, so that flag stays false and WaitForTheDefeat would run out of steps.
    for (int i = 0; i < 1000 && clown->enabled(); ++i) Step();
    ASSERT_FALSE(clown->enabled()) << "the clown never reached the fire";
    EXPECT_TRUE(clownHandles.animator->GetBool("Dead"));
    EXPECT_TRUE(clownHandles.voice->isClownDead);
    EXPECT_TRUE(early->FindChild("ClownFire")->activeSelf());
    for (const char* field : {"winLevel", "dethRespawn", "healthManager", "secretHand"})
        EXPECT_TRUE(Logged("TriggerDeadClown on \"EarlyFire/DefeatVolume\": " + std::string(field) + " is not set",
                           lb::LogLevel::Warning))
            << field;
    EXPECT_FALSE(deth->isEnemyDie) << "what it cannot reach stays as it was";
}

TEST_F(ClownDefeatTest, AfterTheDefeatTheMaskNoLongerChangesWhatItReveals) {
    lb::SceneObject* number = Make("Number");
    number->SetActive(false);
    // The mask is given deth as well as the number, which lets it know of the defeat. The toggles
    // before the defeat prove that it works at all, so that the later lack of change means
    // something.
    PaperMaskHandles mask = BuildPaperMask(*scene, player, deth, {5, 1.5f, -12}, 0, {number});
    mask.maskActive->SetActive(true);
    EXPECT_TRUE(number->activeSelf());
    mask.maskActive->SetActive(false);
    EXPECT_FALSE(number->activeSelf());

    mask.maskActive->SetActive(true);
    WaitForTheDefeat();
    mask.maskActive->SetActive(false);
    EXPECT_TRUE(number->activeSelf()) << "left as it was";
    mask.maskActive->SetActive(true);
    // Covers the other direction: with the number hidden by hand, putting the mask on again must
    // not show it, just as taking it off above did not hide it.
    number->SetActive(false);
    mask.maskActive->SetActive(false);
    mask.maskActive->SetActive(true);
    EXPECT_FALSE(number->activeSelf());
}

class DeathAndEndingScenesTest : public lbtest::GameTest {};

TEST_F(DeathAndEndingScenesTest, OneOfTheThreeSetPiecesIsShownAndEachCanBe) {
    std::set<int> picked;
    for (uint64_t s = 1; s <= 30; ++s) {
        // The seed must be set before the restart, so that the new engine starts from it. With
        // fixed seeds the picks are the same in each run of the test.
        seed = s;
        RestartEngine();
        lb::SceneObject* root = Make("DeadScene");
        root->SetActive(false);
        auto* random = root->AddComponent<RandomDeadScene>();
        std::vector<lb::SceneObject*> pieces;
        for (int i = 0; i < 3; ++i) {
            pieces.push_back(Make("Piece" + std::to_string(i), root));
            pieces.back()->SetActive(false);
            random->scenes.push_back(pieces.back());
        }
        // The root stays inactive until the list is filled, so that the component wakes with all
        // three pieces to choose from.
        root->SetActive(true);
        Frames(1);
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (pieces[static_cast<size_t>(i)]->activeSelf()) ++shown, picked.insert(i);
        EXPECT_EQ(shown, 1) << "seed " << s;
        EXPECT_EQ(root->GetComponent<RandomDeadScene>(), nullptr) << "seed " << s;
    }
    EXPECT_EQ(picked.size(), 3u);
}

// The ending scenes' animations reach the clown's poses by the operations' names.
TEST_F(DeathAndEndingScenesTest, TheEndingClownTakesItsPosesFromItsAnimationsEvents) {
    lb::SceneObject* clownObj = Make("EndingClown");
    auto controller = std::make_shared<lb::AnimatorController>();
    lb::AnimatorParameter stay;
    stay.name = "AnimationStay";
    stay.type = lb::ParameterType::Int;
    controller->parameters.push_back(stay);
    auto* body = clownObj->AddComponent<lb::Animator>();
    body->controller = controller;
    auto* lever = Make("Lever")->AddComponent<lb::Animator>();
    // Starts disabled so that only the Lever operation can account for it being enabled.
    lever->SetEnabled(false);
    auto* ending = clownObj->AddComponent<TheEndClownAnimator>();
    ending->clown = body;
    ending->lever = lever;

    // Lever comes last because the loop expects the lever's animator to be off for the other
    // poses. An entry placed after it would also require that operation to switch the animator off
    // again.
    const std::pair<const char*, int> poses[] = {{"Walk", 1}, {"Attack", 3}, {"Idle", 0}, {"Lever", 2}};
    for (const auto& [operation, value] : poses) {
        ASSERT_TRUE(ending->CallOperation(operation)) << operation;
        EXPECT_EQ(body->GetInteger("AnimationStay"), value) << operation;
        EXPECT_EQ(lever->enabled(), std::string(operation) == "Lever") << operation;
    }
}

}  // namespace
