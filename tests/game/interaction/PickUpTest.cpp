// Picking things up in the test room's gallery with the player prefab: the aim, the pick-up button,
// the hands, the counters and the two kinds of box.
#include "engine/physics/Rigidbody.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/ui/GiftPresent.h"
#include "game/weapons/ImpactEffect.h"
#include "game/player/PlayerTestSupport.h"

using namespace game;

namespace {

class PickUpTest : public lbtest::PlayerRoomTest {
protected:
    void SetUp() override {
        PlayerRoomTest::SetUp();
        inv = player->GetComponent<Inventor>();
        aim = player->GetComponent<PlayerInteract>();
        pickUp = scene->FindByPath("GameInterface/ButtonInteract");
        ASSERT_NE(inv, nullptr);
        ASSERT_NE(aim, nullptr);
        ASSERT_NE(pickUp, nullptr);
    }

    // Walks up to an item's pedestal and lets the aim find it.
    void Face(const char* item) {
        Place(BeforeItem(item));
        Run(0.1);
    }
    void Press(const char* path) {
        lb::UISystem::Of(*engine).Press(*scene->FindByPath(path));
        Frames(1, kDt);
    }
    // Holds `item` in the active hand, as if picked up earlier.
    void Hold(const std::string& item) {
        inv->ActiveSlot() = item;
        RefreshHands(*inv, nullptr);
    }
    lb::SceneObject* Lying(const std::string& item) { return scene->FindByPath("Room/Gallery/Items/" + item); }
    int Plays(const std::string& clip) { return audio().PlayCount(clip); }

    Inventor* inv = nullptr;
    PlayerInteract* aim = nullptr;
    lb::SceneObject* pickUp = nullptr;
};

// The gallery is data: an item added to the catalogue needs its pedestal in the layout too.
TEST_F(PickUpTest, TheGalleryHoldsEveryItemOfTheCatalogue) {
    for (const auto& entry : Items::Catalogue) {
        const std::string item(entry.name);
        SceneObject* pickup = Lying(item);
        ASSERT_NE(pickup, nullptr) << item;
        auto* label = pickup->GetComponent<NameObject>();
        ASSERT_NE(label, nullptr) << item;
        EXPECT_EQ(label->tagName, item);
        EXPECT_NE(scene->FindByPath("Room/Gallery/Pedestal " + item), nullptr) << item;
    }
}

TEST_F(PickUpTest, TakingAnItemSwapsOnlyTheActiveHand) {
    Face(Items::Hammer);
    ASSERT_EQ(aim->hit.object(), Lying(Items::Hammer));
    EXPECT_TRUE(pickUp->activeSelf());
    EXPECT_FALSE(player->GetComponent<PlayerInteract>()->textAim->text.empty()) << "the item's name under the crosshair";

    Press("GameInterface/ButtonInteract");  // empty hand: nothing is put down
    EXPECT_EQ(inv->tagItem1, Items::Hammer);
    EXPECT_EQ(inv->tagItem, Items::Hammer);
    EXPECT_EQ(scene->Find("Hammer(Clone)"), nullptr);
    EXPECT_EQ(Plays("PickUp"), 1);
    Frames(1, kDt);
    EXPECT_EQ(Lying(Items::Hammer), nullptr) << "the picked-up object is gone";
    EXPECT_TRUE(scene->FindByPath("Player/CameraBob/Main Camera/Hands/Items/Hammer")->activeSelf());

    inv->tagItem2 = Items::Lighter;  // the other hand's item is never touched
    Face(Items::Crowbar);
    Press("GameInterface/ButtonInteract");
    EXPECT_EQ(inv->tagItem1, Items::Crowbar);
    EXPECT_EQ(inv->tagItem2, Items::Lighter);
    lb::SceneObject* dropped = scene->Find("Hammer(Clone)");
    ASSERT_NE(dropped, nullptr) << "the old item is put down as a pick-up";
    EXPECT_TRUE(dropped->CompareTag("Item Object"));
    EXPECT_EQ(dropped->GetComponent<NameObject>()->tagName, Items::Hammer);
    EXPECT_FALSE(scene->FindByPath("Player/CameraBob/Main Camera/Hands/Items/Hammer")->activeSelf());
    Run(1.0);
    EXPECT_LT(dropped->transform().position().y, 0.5f) << "a dropped item falls to the floor";
}

// Both hands show what they hold: the active hand's model in its grip, a copy of the other
// hand's item in the other grip; switching hands swaps the sides.
TEST_F(PickUpTest, EachHandShowsItsOwnItemInItsOwnGrip) {
    const std::string hands = "Player/CameraBob/Main Camera/Hands/";
    auto at = [&](const std::string& a, const std::string& b) {
        return (scene->FindByPath(hands + a)->transform().position() - scene->FindByPath(hands + b)->transform().position()).Magnitude();
    };
    auto shown = [&](const std::string& item) { return scene->FindByPath(hands + "OtherHandItem/" + item)->activeSelf(); };
    inv->id = 0;
    Hold(Items::Hammer);
    inv->tagItem2 = Items::Lighter;
    Frames(1, kDt);
    EXPECT_LT(at("Items", "LeftHand"), 0.02f) << "the hammer in the left grip";
    EXPECT_LT(at("OtherHandItem", "RightHand"), 0.02f);
    EXPECT_TRUE(shown(Items::Lighter));
    EXPECT_FALSE(shown(Items::Hammer));

    Press("GameInterface/HandRightImage");
    Frames(1, kDt);
    EXPECT_EQ(inv->tagItem, Items::Lighter);
    EXPECT_LT(at("Items", "RightHand"), 0.02f) << "the lighter now in the right grip";
    EXPECT_LT(at("OtherHandItem", "LeftHand"), 0.02f);
    EXPECT_TRUE(shown(Items::Hammer));
    EXPECT_FALSE(shown(Items::Lighter));
    auto drawn = [&](const std::string& hand) { return scene->FindByPath(hands + hand + "/HandModel")->activeInHierarchy(); };
    EXPECT_TRUE(drawn("LeftHand") && drawn("RightHand")) << "both hands hold something";

    // An empty hand is put away, the active one as well as the other; it comes back with an item.
    inv->tagItem2.clear();
    Frames(1, kDt);
    EXPECT_FALSE(drawn("RightHand")) << "the empty active hand";
    EXPECT_TRUE(drawn("LeftHand"));
    inv->tagItem1.clear();
    Frames(1, kDt);
    EXPECT_FALSE(drawn("LeftHand")) << "the empty other hand";
    inv->tagItem2 = Items::Lighter;
    Frames(1, kDt);
    EXPECT_TRUE(drawn("RightHand"));
}

TEST_F(PickUpTest, CountersAndBoxesNeverEnterAHand) {
    Hold(Items::Lighter);
    struct {
        const char* item;
        int picks, tickets;
    } cases[] = {{Items::LockPick, 1, 0}, {Items::SetOfLockPicks, 4, 0}, {Items::BonusAttemptTicket, 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Face(c.item);
        Press("GameInterface/ButtonInteract");
        EXPECT_EQ(inv->picklockAmount, c.picks);
        EXPECT_EQ(inv->ticketAmount, c.tickets);
        EXPECT_EQ(inv->tagItem1, Items::Lighter);
        Frames(1, kDt);
        EXPECT_EQ(Lying(c.item), nullptr);
    }
    EXPECT_EQ(scene->Find("Lighter(Clone)"), nullptr);
    Run(0.2);
    EXPECT_EQ(scene->FindByPath("GameInterface/CounterLockPicks/Count")->GetComponent<lb::Text>()->text, "4");
    EXPECT_EQ(scene->FindByPath("GameInterface/CounterTickets/Count")->GetComponent<lb::Text>()->text, "1");
}

TEST_F(PickUpTest, AScareBoxCallsTheClownWithoutLosingItsPatrol) {
    lb::SceneObject* clownObj = scene->FindByPath("Room/Gallery/Clown");
    ASSERT_NE(clownObj, nullptr);
    auto* clown = clownObj->GetComponent<Enemy>();
    clown->pointInt = 4;
    Face(Items::ScreamerBox);
    lb::Vector3 box = Lying(Items::ScreamerBox)->transform().position();
    Press("GameInterface/ButtonInteract");
    EXPECT_EQ(clown->pointInt, Enemy::kNoisePoint);
    EXPECT_EQ(clown->pointSaveInt, 4);
    EXPECT_LT(lb::Vector3::Distance(clown->pointsWalk[13]->transform().position(), scene->FindByPath("Player/pos1")->transform().position()),
              1e-4f);
    lb::SceneObject* scare = scene->Find("Screamer(Clone)");
    ASSERT_NE(scare, nullptr);
    EXPECT_LT(lb::Vector3::Distance(scare->transform().position(), box), 1e-4f);
    EXPECT_NE(scene->Find("GiftBurst(Clone)"), nullptr);
    EXPECT_EQ(Plays("GiftBurst"), 1);

    // Already heading for the noise: a second call keeps the saved patrol target.
    clown->CallTo({1, 0, 1});
    EXPECT_EQ(clown->pointSaveInt, 4);
}

// A dropped item lands with a sound of its own and calls a clown within hearing to the player;
// the items that have lain in the room since it was built call nobody.
TEST_F(PickUpTest, ADroppedItemSoundsAndCallsTheClownButThoseLyingStillDoNot) {
    auto* clown = scene->FindByPath("Room/Gallery/Clown")->GetComponent<Enemy>();
    ASSERT_NE(clown, nullptr);
    // The items settle on their pedestals while the clown is still hidden, as during the
    // introduction; then it stands awake a few steps behind the player, not looking for it.
    Run(3);
    clown->object().SetActive(true);
    clown->ghostMode = true;
    clown->agent->Warp(player->transform().position() + lb::Vector3{0, -game::PlayerPoints::StandingCentre, -3});
    clown->pointInt = 4;
    Run(1);
    EXPECT_EQ(clown->pointInt, 4);
    auto landings = [&] { return Plays("ItemKnock1") + Plays("ItemKnock2") + Plays("ItemClink1") + Plays("ItemClink2"); };
    const int before = landings();
    Hold(Items::Hammer);
    Run(0.1);
    ASSERT_TRUE(scene->FindByPath("GameInterface/ButtonDrop")->activeInHierarchy());
    Press("GameInterface/ButtonDrop");
    Run(0.6);
    EXPECT_GT(landings(), before) << "the hammer lands with a sound";
    EXPECT_EQ(clown->pointInt, Enemy::kNoisePoint);
    EXPECT_EQ(clown->pointSaveInt, 4);
}

// The gift box on its own: 34 equal draws, one per gift left, the rest the trap.
class GiftPresentTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneObject* templates = Make("Templates");
        templates->SetActive(false);
        for (int i = 0; i < 40; ++i) {
            SceneObject* g = Make("Gift" + std::to_string(i), templates);
            g->AddComponent<ImpactEffect>()->isNoize = true;
            gifts.push_back(g);
        }
        present = Make("GiftPresent")->AddComponent<GiftPresent>();
        present->trap = Make("Trap", templates);
        present->screamer = Make("Screamer", templates);
        present->giftEffect = Make("Burst", templates);
        present->giftEffect->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        present->audioSource = Make("Audio")->AddComponent<AudioSource>();
        present->pointBox = Make("Box");
        present->pointBox->transform().SetPosition({3, 1, 2});
    }
    // Opens `n` boxes, each time with `left` gifts to give; how many gave a gift.
    int GiftsOutOf(int n, size_t left) {
        int given = 0;
        for (int i = 0; i < n; ++i) {
            present->gifts.assign(gifts.begin(), gifts.begin() + static_cast<long>(left));
            present->Present();
            given += present->gifts.size() < left;
        }
        return given;
    }
    std::vector<Ref<SceneObject>> gifts;
    GiftPresent* present = nullptr;
};

TEST_F(GiftPresentTest, TheChanceOfAGiftIsTheGiftsLeftOutOf34) {
    EXPECT_EQ(GiftsOutOf(200, 0), 0);
    EXPECT_EQ(GiftsOutOf(200, 34), 200);
    int five = GiftsOutOf(3400, 5);
    EXPECT_NEAR(five, 500, 90);
}

TEST_F(GiftPresentTest, EachGiftComesOutOnceAndSilently) {
    present->gifts.assign(gifts.begin(), gifts.begin() + 34);
    std::set<std::string> seen;
    // The chance falls as gifts run out; a few thousand boxes empty the list all but surely.
    for (int i = 0; i < 5000 && !present->gifts.empty(); ++i) present->Present();
    EXPECT_TRUE(present->gifts.empty());
    for (const auto& o : scene->objects()) {
        if (o->name.find("(Clone)") == std::string::npos || o->name.rfind("Gift", 0) != 0) continue;
        EXPECT_TRUE(seen.insert(o->name).second) << o->name << " came out twice";
        EXPECT_FALSE(o->GetComponent<ImpactEffect>()->isNoize) << "a gift's landing must not call the clown";
        EXPECT_LT(Vector3::Distance(o->transform().position(), {3, 1, 2}), 1e-4f);
    }
    EXPECT_EQ(seen.size(), 34u);
    SceneObject* burst = scene->Find("Burst(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(Quaternion::Angle(burst->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f)
        << "the burst keeps its own orientation";
    for (const auto& o : scene->objects())
        if (o->name == "Trap(Clone)") engine->Destroy(o.get());
    engine->RunFrames(1);
    present->Present();
    EXPECT_NE(scene->Find("Trap(Clone)"), nullptr) << "no gifts left: the trap";
}

}  // namespace
