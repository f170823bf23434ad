// Deaths in the test room: balloons, tickets, the respawn and what it resets, the kill volume, the
// respawn line, the last-balloon help and the final death.
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "game/death/DethRespawn.h"
#include "game/death/DialogRespawn.h"
#include "game/death/HealthManager.h"
#include "game/death/TriggerDeth.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/player/PlayerTestSupport.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/services/Ads.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/weapons/ImpactEffect.h"

using namespace game;

namespace {

class DethRespawnTest : public lbtest::PlayerRoomTest {
protected:
    void SetUp() override {
        PlayerRoomTest::SetUp();
        engine->RegisterScene(kTestRoomGameOverScene, [](lb::Scene& s) { s.CreateObject("GameOverMarker"); });
        Bind();
    }
    // Fetches the pointers from the current scene. It must be called again after each scene load,
    // since the old ones belong to objects of the scene that was replaced.
    void Bind() {
        lb::SceneObject* lm = scene->Find(kLevelManagerName);
        ASSERT_NE(lm, nullptr);
        death = lm->GetComponent<DethRespawn>();
        health = lm->GetComponent<HealthManager>();
        dialog = lm->GetComponent<DialogRespawn>();
        player = scene->Find("Player");
        inv = player->GetComponent<Inventor>();
        clown = scene->FindByPath("Room/Gallery/Clown")->GetComponent<Enemy>();
        ASSERT_TRUE(death && health && dialog && inv && clown);
        // Every pick-up template lands noisily unless the death says otherwise.
        for (auto& t : inv->dropItems) t->GetComponent<ImpactEffect>()->isNoize = true;
    }
    // An ordinary death with the level's own sound, called directly. The kill volume tests reach a
    // death by way of TriggerDeth instead.
    void Kill() { death->Kill(death->sound, *health, *inv); }
    // The help comes up in the frame after the last balloon is reached.
    void CloseHelpIfShown() {
        // The open help sets the time scale to 0, so a test that goes on to wait for the respawn
        // has to close it first. When the help is not showing, this only costs one frame.
        Frames(1, kDt);
        lb::SceneObject* close = scene->FindByPath("TicketHelpPanel/ButtonCloseTicketHelp");
        if (close->activeInHierarchy()) {
            lb::UISystem::Of(*engine).Press(*close);
            lb::UISystem::Of(*engine).Release(*close);
            Frames(2, kDt);
        }
    }
    // Finds dropped items by the name that instantiating a template gives them, among the scene's
    // roots only. Objects already marked for destruction are skipped, because they can still be in
    // the scene until the engine removes them.
    std::vector<lb::SceneObject*> Copies(const std::string& item) {
        std::vector<lb::SceneObject*> out;
        for (lb::SceneObject* o : scene->Roots())
            if (o->name == item + "(Clone)" && !o->destroyRequested()) out.push_back(o);
        return out;
    }
    std::vector<lb::ServiceRecord> GameOvers() {
        std::vector<lb::ServiceRecord> out;
        for (const auto& r : lb::PlatformServices::Of(*engine).localAnalytics()->events())
            if (r.event == "game_over") out.push_back(r);
        return out;
    }

    DethRespawn* death = nullptr;
    HealthManager* health = nullptr;
    DialogRespawn* dialog = nullptr;
    Inventor* inv = nullptr;
    Enemy* clown = nullptr;
};

TEST_F(DethRespawnTest, BalloonsGoFirstThenTicketsThenTheRunEnds) {
    inv->ticketAmount = 2;
    Ads::diffType = 2;
    struct After {
        int balloons, tickets;
    };
    // State after each death, starting from three balloons and two tickets. The first two deaths
    // burst balloons, 3 to 2 to 1; the next two leave the last balloon and take tickets, 2 to 1 to
    // 0.
    const After expected[] = {{2, 2}, {1, 2}, {1, 1}, {1, 0}};
    for (const After& e : expected) {
        ASSERT_TRUE(DethRespawn::Survives(*health, *inv));
        Kill();
        EXPECT_EQ(health->healthAmount, e.balloons);
        EXPECT_EQ(inv->ticketAmount, e.tickets);
        EXPECT_FALSE(player->activeSelf()) << "hidden during the cut-scene";
        CloseHelpIfShown();
        Run(DethRespawn::kRespawnSeconds + 0.1);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_FALSE(death->start);
    }
    // Four deaths that were paid for. The final one below does not add to the count, as the
    // game_over event also reports 4.
    EXPECT_EQ(Ads::deathAmount, 4);

    // Burst balloons: the last two icons show the burst picture and lose their ribbons.
    EXPECT_EQ(health->healthSprites[0]->sprite, kBalloonSprite);
    EXPECT_EQ(health->healthSprites[1]->sprite, kBalloonBurstSprite);
    EXPECT_EQ(health->healthSprites[2]->sprite, kBalloonBurstSprite);
    EXPECT_TRUE(health->balloons[0]->activeSelf());
    EXPECT_FALSE(health->balloons[1]->activeSelf());

    ASSERT_FALSE(DethRespawn::Survives(*health, *inv));
    Kill();
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(death->deadCamera->activeSelf());
    EXPECT_EQ(audio().PlayCount(death->sound->name), 5) << "four respawns and the dead camera's voice";
    auto over = GameOvers();
    ASSERT_EQ(over.size(), 1u);
    // The vectors are compared element by element, so the order of the parameters matters too. The
    // difficulty is the diffType set at the start of the test.
    EXPECT_EQ(over[0].params, (std::vector<lb::ServiceParameter>{{"difficulty_id", 2}, {"death_amount", 4}}));

    Run(0.4);
    EXPECT_EQ(engine->activeScene()->name(), kTestRoomSceneName) << "the game-over scene waits half a second";
    Run(0.2);
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name(), kTestRoomGameOverScene);
}

// Two deaths drop at the same point, so the second death's item comes to rest on the first's;
// once that one is picked up, the item on top falls to the floor rather than hanging in the air.
TEST_F(DethRespawnTest, TheSecondDeathsItemFallsWhenTheFirstDeathsIsPickedUp) {
    health->healthAmount = 3;
    const char* carried[] = {Items::Hammer, Items::Crowbar};
    for (const char* item : carried) {
        SCOPED_TRACE(item);
        inv->tagItem1 = item;
        RefreshHands(*inv, nullptr);
        // The same place and heading for both deaths, which makes the two drop points coincide.
        Place({-2, 0, 2}, 90);
        Run(0.2);
        Kill();
        CloseHelpIfShown();
        ASSERT_EQ(Copies(item).size(), 1u);
        // The 2 s beyond the respawn let the item fall and settle, so that the second one lands on
        // a body at rest.
        Run(DethRespawn::kRespawnSeconds + 2);
    }
    lb::SceneObject* below = Copies(Items::Hammer).at(0);
    lb::SceneObject* above = Copies(Items::Crowbar).at(0);
    // The resting height of the lower item stands in for the floor. The two items differ in shape,
    // hence the 5 cm allowed in the last check.
    const float floor = below->transform().position().y;
    ASSERT_GT(above->transform().position().y, floor + 0.1f) << "it lies on the hammer";
    // A sleeping body is not simulated, so it would stay in the air unless losing its support
    // wakes it. If it were still awake here, the test would prove nothing about that.
    ASSERT_TRUE(above->GetComponent<lb::Rigidbody>()->IsSleeping());
    engine->Destroy(below);  // as a pick-up takes it
    Run(1.5);
    EXPECT_NEAR(above->transform().position().y, floor, 0.05f) << "it fell to the floor";
}

TEST_F(DethRespawnTest, RespawnDropsTheItemsQuietlyAndResetsClownAndPlayer) {
    inv->tagItem1 = Items::Hammer;
    inv->tagItem2 = Items::Lighter;
    RefreshHands(*inv, nullptr);
    clown->object().SetActive(true);
    // Every value set here differs from what the reset should leave, so one that Kill forgets
    // shows up below.
    clown->evilTrigger = clown->hackActive = clown->lostTrigger = clown->dontAttack = true;
    clown->timerDeth = 0;
    clown->idleTimer = 0;
    clown->timerDropStay = 2;
    // Outside the range 0 to 4 accepted below, so an untouched value fails. The checks ask only
    // for the range, not for one particular point.
    clown->pointInt = 9;
    clown->transform().SetPosition({0, 0, 10});
    controller->crouchId = 1;
    controller->xRotation = 40;
    const lb::Vector3 respawn = death->playerRespawn->transform().position();
    Place({-2, 0, 2}, 90);
    // Read after Place and before Kill: the items are expected where the player died, and Kill
    // itself moves the player to the respawn point.
    const lb::Vector3 drop = death->playerPointDrop->transform().position();

    Kill();
    // No frame has run since Kill, so everything down to the start camera is done within the call
    // itself. That is also why the copies still lie within 1 cm of the drop point: they have not
    // begun to fall.
    EXPECT_TRUE(inv->tagItem1.empty());
    EXPECT_TRUE(inv->tagItem2.empty());
    EXPECT_TRUE(inv->tagItem.empty());
    for (const char* item : {Items::Hammer, Items::Lighter}) {
        auto copies = Copies(item);
        ASSERT_EQ(copies.size(), 1u) << item;
        EXPECT_LT(lb::Vector3::Distance(copies[0]->transform().position(), drop), 0.01f) << item;
        EXPECT_FALSE(copies[0]->GetComponent<ImpactEffect>()->isNoize) << item << " lands without calling the clown";
    }
    EXPECT_FALSE(clown->object().activeSelf());
    EXPECT_FALSE(clown->evilTrigger || clown->hackActive || clown->lostTrigger || clown->dontAttack);
    EXPECT_FLOAT_EQ(clown->timerDeth, 0.9f);
    EXPECT_FLOAT_EQ(clown->idleTimer, 3);
    EXPECT_FLOAT_EQ(clown->timerDropStay, 30);
    EXPECT_GE(clown->pointInt, 0);
    EXPECT_LE(clown->pointInt, 4);
    EXPECT_LT(lb::Vector3::Distance(clown->transform().position(), death->enemyRespawn->transform().position()), 0.01f);
    EXPECT_EQ(controller->crouchId, 0);
    EXPECT_FLOAT_EQ(controller->xRotation, 0);
    EXPECT_LT(lb::Vector3::Distance(player->transform().position(), respawn), 0.01f);
    EXPECT_TRUE(death->startCamera->activeSelf());

    // With a respawn time of 7.1 s, this stops at 6.8 s and the next run ends at 7.2 s, one on
    // each side of the moment control returns.
    Run(DethRespawn::kRespawnSeconds - 0.3);
    EXPECT_FALSE(player->activeSelf()) << "control comes back only after 7.1 s";
    Run(0.4);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(clown->object().activeSelf()) << "no introduction running: the clown comes back at once";
    EXPECT_FALSE(death->startCamera->activeSelf());
    EXPECT_TRUE(death->mainCanvas->activeSelf());
}

TEST_F(DethRespawnTest, KillVolumeDropsItemsAtItsPointOnlyForThatDeath) {
    lb::SceneObject* pit = Make("Pit");
    pit->transform().SetPosition({6, 1, 0});
    auto* box = pit->AddComponent<lb::BoxCollider>();
    box->size = {3, 2, 3};
    box->isTrigger = true;
    lb::SceneObject* back = Make("PitReturn");
    back->transform().SetPosition({6, 0.5f, 6});
    auto* volume = pit->AddComponent<TriggerDeth>();
    volume->dethRespawn = death;
    volume->dropItemPoint = back;
    // A clip name of its own lets the play count tell the volume's sound from the level's death
    // sound.
    volume->soundDeth = lb::AudioClip::Noise("PitDeath", 0.4f, 5, 0.5f);
    volume->healthManager = health;
    volume->inventor = inv;
    volume->mainCanvas = death->mainCanvas;

    inv->tagItem1 = Items::Hammer;
    Place({6, 0, 0});
    Run(0.1);
    // One balloon gone, from 3 to 2: entering the volume counts as a single death although several
    // steps have run.
    EXPECT_EQ(health->healthAmount, 2);
    EXPECT_EQ(audio().PlayCount("PitDeath"), 1) << "the volume's own sound";
    auto first = Copies(Items::Hammer);
    ASSERT_EQ(first.size(), 1u);
    // Only x and z are compared, because the item has been falling since it was dropped and its
    // height has changed.
    const lb::Vector3 at = first[0]->transform().position(), want = back->transform().position();
    EXPECT_LT(lb::Vector3::Distance({at.x, 0, at.z}, {want.x, 0, want.z}), 0.01f) << "dropped there (and falling since)";

    Run(DethRespawn::kRespawnSeconds + 0.1);
    // The volume redirects pointDrop for its own death and the respawn puts it back. Without that,
    // the ordinary death below would send its item to the pit's return point as well.
    EXPECT_EQ(death->pointDrop, death->playerPointDrop) << "the usual drop point is back after the respawn";
    inv->tagItem1 = Items::Lighter;
    const lb::Vector3 drop = death->playerPointDrop->transform().position();
    Kill();
    auto second = Copies(Items::Lighter);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_LT(lb::Vector3::Distance(second[0]->transform().position(), drop), 0.01f);
}

TEST_F(DethRespawnTest, AnItemFallingIntoAKillVolumeComesBackAtItsPoint) {
    lb::SceneObject* pit = Make("Pit");
    pit->transform().SetPosition({6, 1, 0});
    auto* box = pit->AddComponent<lb::BoxCollider>();
    box->size = {3, 2, 3};
    box->isTrigger = true;
    lb::SceneObject* back = Make("PitReturn");
    back->transform().SetPosition({6, 0.5f, 6});
    auto* volume = pit->AddComponent<TriggerDeth>();
    volume->dethRespawn = death;
    volume->dropItemPoint = back;
    volume->healthManager = health;
    volume->inventor = inv;

    const lb::SceneObject* tmpl = nullptr;
    for (auto& t : inv->dropItems)
        if (TemplateItemName(*t) == Items::Hammer) tmpl = t.Get();
    ASSERT_NE(tmpl, nullptr);
    // Held through a Ref because the volume may remove the object during the run. The check after
    // it accepts both an object that is gone and one that is only marked for destruction.
    const lb::Ref<lb::SceneObject> thrown(engine->Instantiate(*tmpl, {6, 1.5f, 0}, lb::Quaternion::Identity()));
    Run(0.1);
    EXPECT_TRUE(!thrown.IsLive() || thrown->destroyRequested());
    auto copies = Copies(Items::Hammer);
    ASSERT_EQ(copies.size(), 1u);
    // The pit is centred at z 0 and the return point lies at z 6, so a tolerance of 0.3 cannot
    // confuse the two.
    EXPECT_NEAR(copies[0]->transform().position().z, 6, 0.3f) << "at the return point, not in the pit";
    EXPECT_EQ(health->healthAmount, 3) << "an item is not a death";

    // The robot clown's volume keeps what falls in.
    volume->isRobot = true;
    lb::SceneObject* second = engine->Instantiate(*tmpl, {6, 1.5f, 0}, lb::Quaternion::Identity());
    Run(0.1);
    EXPECT_FALSE(second->destroyRequested());
}

TEST_F(DethRespawnTest, RespawnLinesAreZeroOneTwoThenTwoAgain) {
    // Enough for four deaths in a row: two are paid with balloons and two with tickets.
    inv->ticketAmount = 5;
    lb::Text* subtitle = dialog->uiText.Get();
    const int lines[] = {0, 1, 2, 2};
    for (int line : lines) {
        Kill();
        CloseHelpIfShown();
        // Together with the 0.2 s below, this brackets the start of the line, looking 0.7 s and
        // then 0.9 s after the death.
        Run(0.7);
        EXPECT_TRUE(subtitle->text.empty()) << "the line starts 0.8 s after the death";
        Run(0.2);
        const auto& data = *scene->Find(kLevelManagerName)->GetComponent<LanguageData>();
        EXPECT_EQ(subtitle->text, data.Text(dialog->textDialog[static_cast<size_t>(line)])) << "line " << line;
        EXPECT_FALSE(subtitle->text.empty());
        // the player's recording is heard, and the subtitle lasts as long as it
        const std::string recording = "sounds/voices/english/RespawnLine" + std::to_string(line + 1) + ".ogg";
        // At least once rather than exactly once, since the third line is heard again at the
        // fourth death.
        EXPECT_GE(audio().PlayCount(recording), 1);
        auto heard = lb::AudioSystem::Of(*engine).LoadFile(recording);
        ASSERT_TRUE(heard);
        EXPECT_FLOAT_EQ(dialog->timer, heard->length());
        // The recording must differ in length from the clip in soundsDialog, or the timer check
        // above could not tell which of the two had set it.
        EXPECT_NE(heard->length(), dialog->soundsDialog[static_cast<size_t>(line)]->length());
        // The line is 0.1 s old here, so this stops 0.2 s before its end, and the 0.4 s that
        // follow reach 0.2 s past it.
        Run(heard->length() - 0.3);  // the line began 0.1 s ago
        EXPECT_FALSE(subtitle->text.empty()) << "shown while the line is heard";
        Run(0.4);
        EXPECT_TRUE(subtitle->text.empty()) << "cleared when the line ends";
        Run(DethRespawn::kRespawnSeconds);
    }
}

TEST_F(DethRespawnTest, LastBalloonHelpShowsOnceAndFreezesTime) {
    lb::SceneObject* panel = scene->FindByPath("TicketHelpPanel");
    Kill();
    Run(DethRespawn::kRespawnSeconds + 0.1);
    EXPECT_FALSE(panel->activeSelf());
    Kill();
    // Counted in frames, because the help stops scaled time as soon as it opens.
    Frames(2, kDt);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine->timeScale(), 0);
    // This stored preference outlives the scene, which is what keeps the help closed after the
    // reload below.
    EXPECT_EQ(engine->prefs().GetInt("TicketHelp"), 1);
    CloseHelpIfShown();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine->timeScale(), 1);

    // Seen once: a new run of the level never shows it again.
    scene = engine->LoadSceneNow(kTestRoomSceneName);
    Bind();
    panel = scene->FindByPath("TicketHelpPanel");
    inv->ticketAmount = 1;
    Kill();
    Run(DethRespawn::kRespawnSeconds + 0.1);
    Kill();
    Run(0.5);
    // Shows that the second run did reach its last balloon, the condition that opened the help
    // before; otherwise the hidden panel would prove nothing.
    EXPECT_EQ(health->healthAmount, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine->timeScale(), 1);
}

TEST_F(DethRespawnTest, AfterTheClownIsDestroyedATicketRespawnsForFree) {
    // The flag is set by hand, so this covers only what DethRespawn makes of it and needs no fire.
    // One balloon is left, so survival rests on the ticket alone.
    death->isEnemyDie = true;
    health->healthAmount = 1;
    inv->ticketAmount = 1;
    Kill();
    EXPECT_EQ(inv->ticketAmount, 1);
    // A free respawn is not counted as a death either, and the missing respawn line below goes
    // with that.
    EXPECT_EQ(Ads::deathAmount, 0);
    Run(DethRespawn::kRespawnSeconds + 0.1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(clown->object().activeSelf()) << "a destroyed clown stays away";
    EXPECT_TRUE(dialog->uiText->text.empty()) << "no respawn line without a paid death";

    inv->ticketAmount = 0;
    EXPECT_FALSE(DethRespawn::Survives(*health, *inv));
}

}  // namespace
