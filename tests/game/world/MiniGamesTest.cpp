// The puzzle box, the game computer and its safe, notes, the readable computer, the projector and
// the subwoofer, built by their prefabs into the clown room and played through their buttons.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/enemy/ClownRoom.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/MiniGamePrefabs.h"
#include "game/ui/HintPosition.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/world/Book.h"
#include "game/world/BookChecker.h"
#include "game/world/ButtonPartPuzzle.h"
#include "game/world/ButtonProjector.h"
#include "game/world/ButtonReadText.h"
#include "game/world/ButtonRotateGame.h"
#include "game/world/ButtonsComputeGame.h"
#include "game/world/ComputeGame.h"
#include "game/world/DestroyComputer.h"
#include "game/world/GameHead.h"
#include "game/world/MiniGame.h"

using namespace game;
namespace T = game::TextIds::Gameplay;

namespace {

// Plays the small puzzles and machines as a player would: an object is moved into the aim, an item
// is held if needed, and the shown buttons are pressed through the UI system. The prefab builders
// return handles to the parts, and the tests read those parts, the inventory, the texts and the
// recorded sounds. Time has to run between an action and its check, because the aim, the prompts
// and the animations change over frames. State is sometimes written directly, such as a score or a
// tile, to reach a case without playing up to it.
class MiniGamesTest : public lbtest::ClownRoomTest {
protected:
    // Moves `o` right in front of the player's aim.
    void InSight(lb::SceneObject* o) {
        lb::Transform& ray = player.pointRay->transform();
        o->transform().SetPosition(ray.position() + ray.forward() * 1.2f);
        Run(0.1);
    }
    // Requires the button to be visible before pressing, so a test cannot succeed through a button
    // the player could not reach. The assertion leaves only this helper: the failure is recorded
    // and the press is skipped, but the calling test continues.
    void Press(lb::SceneObject* button) {
        ASSERT_TRUE(button->activeInHierarchy()) << button->Path() << " is not shown";
        lb::UISystem::Of(*engine).Press(*button);
        Step();
    }
    void Hold(const std::string& item) {
        player.inventor->ActiveSlot() = item;
        RefreshHands(*player.inventor, player.hintPosition);
        Run(0.1);
    }
    bool Shown(const lb::SceneObject* o) const { return o && o->activeInHierarchy(); }
    lb::RecordingAudioBackend& audio() { return *lb::AudioSystem::Of(*engine).recording(); }
    // A quaternion and its negative describe the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 0.9999 allows a difference of about
    // 1.6 degrees.
    static bool SameRotation(lb::Quaternion a, lb::Quaternion b) { return std::abs(lb::Quaternion::Dot(a, b)) > 0.9999f; }
};

// ------------------------------------------------------------------ the puzzle box

TEST_F(MiniGamesTest, PuzzleBoxIsDealtUnsolvedAndEachTileShowsItsState) {
    // Many boxes, to see the whole starting draw: the first tile 0 or 2, the others 1 or 2.
    std::vector<MiniGame*> boxes;
    // The boxes stand in a row at x 20, one unit apart, away from the player, and only their
    // starting tiles are of interest.
    for (int i = 0; i < 40; ++i) boxes.push_back(BuildPuzzleBox(*scene, player, {20, 0, static_cast<float>(i)}).miniGame);
    Step();
    int firstZero = 0;
    for (MiniGame* g : boxes) {
        // Opening a box removes its MiniGame, so a missing one here means the draw happened to be
        // the solution.
        ASSERT_TRUE(g) << "a box opened on its own";
        EXPECT_TRUE(g->idPassword[0] == 0 || g->idPassword[0] == 2);
        firstZero += g->idPassword[0] == 0;
        for (int t = 1; t < MiniGame::kTiles; ++t) EXPECT_TRUE(g->idPassword[t] == 1 || g->idPassword[t] == 2);
    }
    // With two zeros for each 2, about 27 of the 40 boxes should start with a 0. The limits are
    // wide because the draw is random: more than 15 shows that zeros are common, and fewer than 40
    // shows that a 2 turns up too.
    EXPECT_GT(firstZero, 15) << "the first tile is 0 about twice as often as 2";
    EXPECT_LT(firstZero, 40);

    // State -> box tile about x, panel tile about z; a fourth turn is state 0 again.
    MiniGame& g = *boxes.front();
    const float box[] = {180, 90, 0, -90}, panel[] = {0, 90, 180, 270};
    // State 3, for example, turns the box tile to -90 about x and the panel tile to 270 about z.
    // State 4 must wrap to 0 and give 180 and 0 again.
    for (int state : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(state);
        g.idPassword[4] = state;
        // Writing to idPassword moves nothing by itself; this call wraps the number and turns both
        // tiles to match.
        g.PasswordChecker();
        EXPECT_EQ(g.idPassword[4], state % 4);
        EXPECT_TRUE(SameRotation(g.parts[4]->transform().localRotation(), lb::Quaternion::Euler(box[state % 4], 0, 0)));
        EXPECT_TRUE(SameRotation(g.uiParts[4]->transform().localRotation(), lb::Quaternion::Euler(0, 0, panel[state % 4])));
    }
}

TEST_F(MiniGamesTest, PuzzleBoxTakesBothTilesThenOpensWhenTheTilesShowTheTarget) {
    PuzzleBoxHandles h = BuildPuzzleBox(*scene, player, {0, 0, 0});
    InSight(h.box);
    MiniGame* game = h.miniGame;
    EXPECT_FALSE(Shown(h.openButton)) << "no panel before both tiles are in";
    EXPECT_EQ(player.prompt->text, player.languageData->Text(T::PromptPuzzleNeedParts));

    // The same fit button serves both tiles. Each one has to be held in turn, since fitting takes
    // it out of the hand, and the way into the panel stays hidden until the second is in.
    for (const char* part : {Items::PartOfThePuzzle1, Items::PartOfThePuzzle2}) {
        SCOPED_TRACE(part);
        Hold(part);
        EXPECT_TRUE(Shown(h.fitButton));
        EXPECT_FALSE(Shown(h.openButton));
        Press(h.fitButton);
        EXPECT_EQ(player.inventor->ActiveSlot(), "") << "the tile leaves the hand";
        EXPECT_TRUE(player.hintPosition->isDisableHints[part]);
        Run(0.1);
    }
    EXPECT_EQ(game->activeGame, 2);
    EXPECT_TRUE(h.fit->partObj1->activeSelf() && h.fit->partObj2->activeSelf());
    EXPECT_TRUE(Shown(h.openButton));
    EXPECT_FALSE(Shown(h.fitButton));

    Press(h.openButton);
    EXPECT_TRUE(Shown(h.panel));
    // The normal canvas is hidden while the panel is open and has to return when it closes, or the
    // player would be left without the open button pressed again below.
    EXPECT_FALSE(player.canvas->activeSelf());

    // Leaving the panel keeps the turns made so far.
    Press(&h.tiles[3]->object());
    // This is a copy, so the later comparison is against the turns as they stood on leaving and
    // not against the live list.
    const std::vector<int> turned = game->idPassword;
    Press(h.backButton);
    EXPECT_FALSE(Shown(h.panel));
    EXPECT_TRUE(player.canvas->activeSelf());
    Run(0.1);
    Press(h.openButton);
    EXPECT_EQ(game->idPassword, turned);

    // What the box holds can be reached only once the lid is up.
    lb::SceneObject* fuse = BuildPickup(*scene, Items::Fuse, h.inside->transform().position());
    // Casts a ray from 1 above the inside point straight down. The fuse counts as reachable only
    // if it is the first thing hit, so a closed lid in between makes this false.
    auto reachable = [&] {
        lb::RaycastHit hit;
        const lb::Vector3 above = h.inside->transform().position() + lb::Vector3{0, 1, 0};
        return lb::Physics::Raycast(above, {0, -1, 0}, hit, 2) && hit.object() == fuse;
    };
    Run(0.5);
    EXPECT_FALSE(reachable());

    // Turn each tile to the target: the box opens on the last turn, and only then.
    size_t plays = audio().PlayCount("PuzzleOpen");
    for (int i = 0; i < MiniGame::kTiles; ++i) {
        const int want = MiniGame::kTarget[i] - '0';
        // A press moves a tile one state on and 3 is followed by 0, so the presses needed are the
        // difference modulo 4. Adding 4 keeps it from going negative: from 2 to 1 gives (1 - 2 +
        // 4) % 4 = 3, passing through 3, 0 and 1.
        const int turns = (want - game->idPassword[i] + 4) % 4;
        for (int k = 0; k < turns; ++k) {
            ASSERT_TRUE(h.box->GetComponent<MiniGame>()) << "opened before the last tile";
            Press(&h.tiles[static_cast<size_t>(i)]->object());
        }
    }
    // Solving removes the game component and, as the next checks show, the panel and the tag too,
    // so the open box is no longer offered as a puzzle.
    EXPECT_EQ(h.box->GetComponent<MiniGame>(), nullptr);
    EXPECT_TRUE(h.box->GetComponent<lb::Animator>()->GetBool("OpenGame"));
    EXPECT_EQ(audio().PlayCount("PuzzleOpen"), plays + 1);
    EXPECT_EQ(scene->FindByPath(kPuzzlePanelName), nullptr) << "the panel is gone";
    EXPECT_TRUE(player.canvas->activeSelf());
    EXPECT_EQ(h.box->tag(), "Untagged");
    Run(0.1);
    EXPECT_FALSE(Shown(h.openButton));
    // The lid moves by animation, so the fuse comes into reach only some time after the box counts
    // as open.
    Run(1);
    EXPECT_TRUE(reachable()) << "the lid is up";
}

// ------------------------------------------------------------------ the game computer

class GameComputerTest : public MiniGamesTest {
protected:
    // Extends the base setup with the computer and its safe, then moves the computer into the aim
    // so the shared read button can show. That button belongs to the player's canvas, not to the
    // computer, and is looked up by name.
    void SetUp() override {
        MiniGamesTest::SetUp();
        h = BuildGameComputer(*scene, player, deth, {0, 0.8f, 0}, {3, 0, 0});
        InSight(h.computer);
        read = player.canvas->FindChild("ButtonRead");
    }
    // Goes from the read button to the play button. Both presses require a visible button, so the
    // computer has to be in the aim and the canvas shown before this is called.
    void OpenGame() {
        Press(read);
        Press(&h.play->object());
    }
    GameHead& Head(int i) { return *h.heads[static_cast<size_t>(i)]; }
    // The safe counts as opened when its label is hidden. This lets a test close the question
    // again by showing the label, without a new safe.
    bool SafeOpened() const { return !h.safe->FindChild("SafeLabel")->activeSelf(); }

    GameComputerHandles h;
    lb::SceneObject* read = nullptr;
};

TEST_F(GameComputerTest, HitsScoreAndTheSafeOpensOnlyWhenAHitLandsOnExactly105) {
    // The exit key waits behind the safe's door.
    lb::SceneObject* key = BuildPickup(*scene, Items::ExitKey, h.safeInside->transform().position());
    // Looks at the key from 1 in front of it along z; a closed door is hit first and makes this
    // false.
    auto reachable = [&] {
        lb::RaycastHit hit;
        const lb::Vector3 front = key->transform().position() + lb::Vector3{0, 0, -1};
        return lb::Physics::Raycast(front, {0, 0, 1}, hit, 2) && hit.object() == key;
    };
    OpenGame();
    // The heads start a second after the screen opens. Waiting beyond that keeps the late start
    // from overriding the isStartGame the test switches off below.
    Run(1.2);
    EXPECT_FALSE(reachable());
    struct Case {
        int before;
        bool up, bomb;
        int after;
        bool opens;
        const char* sound;
    };
    // A hit adds 5 and a bomb takes 5, but never below 0. Reaching 105 from either side opens the
    // safe, 100 + 5 or 110 - 5, while 99 + 5 = 104 misses it and 105 + 5 = 110 passes it. A miss
    // leaves the score alone.
    const Case cases[] = {
        {100, true, false, 105, true, "GamePunch"}, {99, true, false, 104, false, "GamePunch"},
        {0, true, true, 0, false, "GameBomb"},      {10, true, true, 5, false, "GameBomb"},
        {110, true, true, 105, true, "GameBomb"},   {105, true, false, 110, false, "GamePunch"},
        {100, false, false, 100, false, "GameMiss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Shows the label again so that each row judges its own hit and not an opening left over
        // from an earlier row.
        h.safe->FindChild("SafeLabel")->SetActive(true);
        h.computeGame->score = c.before;
        GameHead& head = Head(2);
        head.isStartGame = false;  // held still for the hit
        head.isEnable = c.up ? GameHead::Up : GameHead::Down;
        head.isBomb = c.bomb ? 1 : 0;
        // The selector decides which hole the hit button strikes, so it has to point at hole 2,
        // the one whose head was just prepared.
        lb::UISystem::Of(*engine).DragSlider(*h.selector, 2);
        Step();
        const size_t before = audio().PlayCount(c.sound);
        Press(h.hitButton);
        EXPECT_EQ(h.computeGame->score, c.after);
        EXPECT_EQ(SafeOpened(), c.opens);
        EXPECT_EQ(audio().PlayCount(c.sound), before + 1);
        EXPECT_EQ(head.isEnable, GameHead::Down) << "a hit head drops";
    }
    Run(1.5);
    EXPECT_TRUE(reachable()) << "the door has swung open";
    // The selector shows the marker of its hole only.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.game->FindChild("Field/Aim" + std::to_string(i))->activeSelf(), i == 2);
}

TEST_F(GameComputerTest, HeadsRiseAndDropEveryTwoToFiveSecondsOnceTheGameRuns) {
    OpenGame();
    Run(0.5);
    EXPECT_FALSE(Head(0).isStartGame) << "the heads start a second after the screen opens";
    // Together with the half second above this makes 1.2 s, just past the one second delay, so
    // every head must have started.
    Run(0.7);
    for (GameHead* head : h.heads) EXPECT_TRUE(head->isStartGame);

    GameHead& head = Head(0);
    lb::Animator& anim = *head.object().GetComponent<lb::Animator>();
    std::vector<double> flips;
    bool last = anim.GetBool("Head");
    double t = 0;
    // Samples the animator once a frame and notes the time of each change. At no more than about 5
    // s between changes, 40 s give at least 7, so asking for 6 leaves a margin.
    while (t < 40) {
        Step();
        t += kDt;
        if (anim.GetBool("Head") != last) {
            last = !last;
            flips.push_back(t);
        }
    }
    ASSERT_GE(flips.size(), 6u);
    // Starts at the second change, because the first has no earlier one to measure from. The slack
    // of a few frames covers changes being seen only at frame ends.
    for (size_t i = 1; i < flips.size(); ++i) {
        EXPECT_GE(flips[i] - flips[i - 1], 2.0 - 2 * kDt);
        EXPECT_LE(flips[i] - flips[i - 1], 5.0 + 3 * kDt);
    }
}

TEST_F(GameComputerTest, LeavingTheGameOrDyingStartsItOverWithEveryHeadDown) {
    NoteHandles note = BuildNote(*scene, player, deth, {5, 0, 5}, T::NotePuzzle);
    // Both ways out run on the same computer, so the second pass also checks that the first left
    // it playable.
    for (bool byDeath : {false, true}) {
        SCOPED_TRACE(byDeath);
        OpenGame();
        Run(1.5);
        h.computeGame->score = 35;
        lb::UISystem::Of(*engine).DragSlider(*h.selector, 3);
        // Gives the screen time to take over the score that was written directly, so that the
        // reset below has something visible to clear.
        Run(1.2);
        EXPECT_EQ(h.score->text, "35");
        if (byDeath) {
            // A note half read goes back to its sheet too.
            note.panel->SetActive(true);
            Press(&note.read->object());
            EXPECT_EQ(note.page->text, player.languageData->Text(T::NotePuzzle));
            // Called directly, so the reset has to follow from the death itself and not from any
            // button on the computer.
            deth->Deth();
            Step();
        } else {
            Press(&h.leave->object());
        }
        EXPECT_EQ(h.computeGame->score, 0);
        EXPECT_EQ(h.selector->value(), 0);
        // The heads' start calls of the last second still arrive, but the heads stay down.
        for (GameHead* head : h.heads) EXPECT_EQ(head->isEnable, GameHead::Down);
        EXPECT_FALSE(h.game->activeSelf());
        EXPECT_TRUE(h.desktop->activeSelf());
        EXPECT_EQ(h.best->text, "35") << "the best score stays for the level";
        if (byDeath) {
            EXPECT_EQ(note.page->text, "");
            EXPECT_TRUE(note.read->object().activeSelf());
            EXPECT_FALSE(note.read->canvasText->activeSelf());
        }
        // After a death the player is placed anew, so the computer is moved into the aim again
        // below. The screen is closed and the canvas shown by hand because OpenGame needs the read
        // button to be visible.
        Run(8);  // past the respawn
        h.screen->SetActive(false);
        player.canvas->SetActive(true);
        InSight(h.computer);
        // Coming back: nothing scored, every head down.
        OpenGame();
        EXPECT_EQ(h.score->text, "0");
        for (GameHead* head : h.heads) EXPECT_FALSE(head->object().GetComponent<lb::Animator>()->GetBool("Head"));
        // Leaves the game and then closes the screen, which brings the canvas back for the next
        // pass.
        Press(&h.leave->object());
        Press(h.closeButton);
        Run(0.1);
    }
}

// ------------------------------------------------------------------ reading and machines

TEST_F(MiniGamesTest, ReadButtonOffersPagesTaggedPaperAndTheProjectorButtonItsProjector) {
    MachineHandles computer = BuildReadableComputer(*scene, player, clownHandles.voice, {0, 0, 0});
    MachineHandles projector = BuildProjector(*scene, player, {4, 0, 4});
    lb::SceneObject* read = player.canvas->FindChild("ButtonRead");
    struct Case {
        lb::SceneObject* target;
        const char* tag;
        bool readable, projectorButton;
    };
    // The first two rows use the same machine and differ only in its tag, so the tag alone decides
    // whether the read button is offered.
    const Case cases[] = {
        {computer.machine, "Paper", true, false},      // the mains are on
        {computer.machine, "Untagged", false, false},  // off: it cannot be read
        {projector.machine, "Projector", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        c.target->SetTag(c.tag);
        InSight(c.target);
        EXPECT_EQ(Shown(read), c.readable);
        EXPECT_EQ(Shown(projector.button), c.projectorButton);
        // Moves the target out of the way, so it cannot stand in front of the next row's object
        // and catch the aim.
        c.target->transform().SetPosition({10, 0, 10});
    }
    computer.machine->SetTag("Paper");
    InSight(computer.machine);
    Press(read);
    EXPECT_TRUE(Shown(computer.panel)) << "the read button opens the page in sight";
}

TEST_F(MiniGamesTest, ProjectorSwitchesOnAndOffUntilAShotBreaksItForGood) {
    MachineHandles p = BuildProjector(*scene, player, {0, 0, 0});
    InSight(p.machine);
    lb::Animator* anim = p.machine->GetComponent<lb::Animator>();
    // The sequence ends switched on, so the break that follows has a running picture to turn off.
    for (bool on : {true, false, true}) {
        Press(p.button);
        EXPECT_EQ(p.image->activeSelf(), on);
        EXPECT_EQ(anim->GetBool("IsActive"), on);
    }
    p.destroy->DestroyProjector();
    Run(0.1);
    EXPECT_FALSE(p.image->activeSelf());
    EXPECT_TRUE(p.effect->activeSelf());
    EXPECT_EQ(p.machine->GetComponent<lb::Animator>(), nullptr);
    EXPECT_EQ(p.machine->tag(), "Untagged");
    // With the component gone as well as the tag, the machine keeps nothing that could be broken
    // or used a second time.
    EXPECT_EQ(p.machine->GetComponent<DestroyComputer>(), nullptr);
    EXPECT_FALSE(Shown(p.button));

    MachineHandles sub = BuildSubwoofer(*scene, {6, 0, 0});
    Step();
    EXPECT_TRUE(sub.music->enabled());
    sub.destroy->DestroySubwoofer();
    Step();
    EXPECT_FALSE(sub.music->enabled());
    EXPECT_TRUE(sub.effect->activeSelf());
    EXPECT_EQ(sub.machine->tag(), "Untagged");
}

class ShotComputerTest : public MiniGamesTest {
protected:
    // The flag is set in the constructor because gtest runs that before SetUp, so it is already in
    // place when the room is built.
    ShotComputerTest() { withVoice = true; }
};

TEST_F(ShotComputerTest, ShotComputerStunsTheClownOnceForSixSecondsWithItsLine) {
    MachineHandles c = BuildReadableComputer(*scene, player, clownHandles.voice, {-8, 0, 0});
    c.machine->SetTag("Paper");
    // The clown's walking is stopped so that it stays where the test puts it.
    clown->speedLow = 0;
    Step();
    c.destroy->DestroyComputerBilly();
    Step();
    EXPECT_EQ(c.machine->GetComponent<NameObject>(), nullptr);
    EXPECT_EQ(c.machine->GetComponent<Book>(), nullptr);
    EXPECT_EQ(c.machine->tag(), "Untagged");
    EXPECT_TRUE(c.effect->activeSelf());
    ASSERT_TRUE(c.stunTrigger->activeSelf());

    Destability& stun = *clownHandles.destability;
    // The test supplies its own text object, so the stun message can be read back.
    stun.textTimer = Make("StunMessage")->AddComponent<lb::Text>();
    // The clown walks into the volume in front of the broken computer.
    lb::Vector3 inside = c.stunTrigger->transform().position();
    // Only x and z come from the volume; the height stays 0 to keep the clown on the floor.
    clown->transform().SetPosition({inside.x, 0, inside.z});
    Run(0.06);
    EXPECT_TRUE(stun.destab);
    EXPECT_FALSE(stun.isHard);
    // The stun starts at 6 and has been counting down for a few frames at most, which the
    // tolerance of 0.1 covers.
    EXPECT_NEAR(stun.distabilityTime, 6.0f, 0.1f);
    EXPECT_EQ(stun.textTimer->text, player.languageData->Text(T::StunComputer));
    EXPECT_TRUE(audio().IsSounding("ClownLine" + std::to_string(ReplicyClown::kComputerLine))) << "its line";
    EXPECT_EQ(subtitle->text, player.languageData->Text(clownHandles.voice->text[ReplicyClown::kComputerLine]));

    // Once only: the volume is gone.
    Run(7);
    // Leaving and coming back makes a fresh entry, which a volume still present would answer with
    // a new stun. By then the first stun of 6 s has run out, so a time below 1 shows that none was
    // started.
    clown->transform().SetPosition({30, 0, 30});
    Run(0.2);
    clown->transform().SetPosition({inside.x, 0, inside.z});
    Run(0.2);
    EXPECT_EQ(scene->FindByPath("ReadableComputer/DistractionVolume"), nullptr);
    EXPECT_LT(stun.distabilityTime, 1.0f);
}

}  // namespace
