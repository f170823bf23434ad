// Drawers and shelves: the drawer button follows the aim (also through a drawer's front), toggles
// with its sounds, animates only near the player, and an item placed in a drawer moves with it and
// can be taken out.
#include "game/framework/ObjectSpawner.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/world/ButtonPolka.h"
#include "game/world/LooterTable.h"
#include "game/world/Polka.h"
#include "game/world/LocksFixture.h"

using namespace game;

namespace {

// LocksTest and its bases supply the scene, the panels, the player and the helpers for aiming,
// pressing and running time. Each test builds its own furniture, then reads the result through the
// handles BuildPolka returned or through the shared button.
class PolkaTest : public lbtest::LocksTest {
protected:
    // Builds one piece with a single item spot and the default yaw, then steps the game once so
    // the new piece has been through an update before a test aims at it. The last test needs three
    // spots and a turn, so it fills in a PolkaSetup itself.
    PolkaHandles Furniture(const std::string& name, PolkaKind kind, Vector3 at) {
        PolkaSetup setup;
        setup.name = name;
        setup.kind = kind;
        setup.position = at;
        setup.spots = 1;
        PolkaHandles h = BuildPolka(*scene, panels, setup);
        Step();
        return h;
    }
    // One button serves every piece of furniture. Its polka reference changes with the aim, so
    // read it again after each AimAt.
    ButtonPolka& button() { return *panels.buttonPolka->GetComponent<ButtonPolka>(); }
};

TEST_F(PolkaTest, TheButtonBindsTheDrawerInSightAndTogglesItWithItsSounds) {
    PolkaHandles drawer = Furniture("Chest", PolkaKind::Drawer, {0, 0, 3});
    // The shelf stands four units to the side of the drawer, so an aim at one piece does not meet
    // the other.
    PolkaHandles shelf = Furniture("Cupboard", PolkaKind::Shelf, {4, 0, 3});
    SceneObject* front = scene->FindByPath("Chest/Drawer/Front");
    SceneObject* leaf = scene->FindByPath("Cupboard/DoorHinge/Leaf");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(leaf, nullptr);

    // The ray hits a moving child part, the front or the leaf, while the button must hold the
    // component of the whole piece. The second pass goes straight from drawer to shelf, so it also
    // shows the button rebinding without a look away in between.
    for (const auto& [part, polka] : {std::pair{front, drawer.polka}, std::pair{leaf, shelf.polka}}) {
        SCOPED_TRACE(part->Path());
        ASSERT_EQ(AimAt(part->transform().position(), 1.2f), part);
        EXPECT_TRUE(Shown(panels.buttonPolka));
        EXPECT_EQ(button().polka.Get(), polka) << "the front's parent carries the drawer";
    }
    // Hiding the button is not enough. The binding must be cleared too, or a late press could
    // still move furniture that is out of sight.
    LookAway();
    EXPECT_FALSE(Shown(panels.buttonPolka));
    EXPECT_EQ(button().polka.Get(), nullptr);

    AimAt(front->transform().position(), 1.2f);
    Press(panels.buttonPolka);
    EXPECT_EQ(drawer.polka->state, 1);
    EXPECT_TRUE(drawer.animator->GetBool("Open"));
    EXPECT_EQ(Plays("DrawerOpen"), 1u);
    // The extra 0.1 s lets the slide finish before the position is compared. Opening moves the
    // body along its own negative z, hence the minus sign.
    Run(kDrawerTime + 0.1);
    EXPECT_NEAR(drawer.body->transform().localPosition().z, -kDrawerTravel, 1e-3f);
    // Pressing again shuts it: 1 -> 2 is applied as 0.
    AimAt(scene->FindByPath("Chest/Drawer/Front")->transform().position(), 1.2f);
    // The aim was taken afresh from the front's current position, because the front has travelled
    // out with the drawer.
    Press(panels.buttonPolka);
    EXPECT_EQ(drawer.polka->state, 0);
    EXPECT_FALSE(drawer.animator->GetBool("Open"));
    EXPECT_EQ(Plays("DrawerClose"), 1u);
    Run(kDrawerTime + 0.1);
    EXPECT_NEAR(drawer.body->transform().localPosition().z, 0, 1e-3f);
}

// State and movement are separate here. StatePolka sets the animator's parameter and plays the
// sound at any distance, but the slide waits until the animator is enabled.
TEST_F(PolkaTest, AFarDrawerKeepsItsStateButDoesNotAnimateUntilThePlayerComesNear) {
    PolkaHandles drawer = Furniture("Chest", PolkaKind::Drawer, {0, 0, 3});
    // The player is moved while inactive, so its own components take no part in the jump. It ends
    // at z = -20, 23 units from the drawer at z = 3.
    player.player->SetActive(false);
    player.player->transform().SetPosition({0, PlayerPoints::StandingCentre, -20});
    player.player->SetActive(true);
    Step();
    EXPECT_FALSE(drawer.animator->enabled());
    // The button cannot be used from this far, so the test does the work of a press by hand: set
    // the state, then apply it.
    drawer.polka->state = 1;
    drawer.polka->StatePolka();
    EXPECT_EQ(Plays("DrawerOpen"), 1u) << "a drawer always plays its sounds";
    Run(1.0);
    EXPECT_TRUE(drawer.animator->GetBool("Open"));
    EXPECT_NEAR(drawer.body->transform().localPosition().z, 0, 1e-3f);
    // Aiming from two units away brings the player near. StatePolka is not called again, so the
    // slide that follows comes from the parameter kept while the animator was off.
    AimAt({0, 1, 3}, 2.0f);
    EXPECT_TRUE(drawer.animator->enabled());
    Run(1.0);
    EXPECT_NEAR(drawer.body->transform().localPosition().z, -kDrawerTravel, 1e-3f);
}

TEST_F(PolkaTest, AnItemPlacedInADrawerMovesWithItAndCanBeTakenOut) {
    PolkaHandles drawer = Furniture("Chest", PolkaKind::Drawer, {0, 0, 3});
    // The template hangs under an inactive parent, so it is not itself an item in play; only the
    // spawner's copy is.
    SceneObject* templates = Make("Templates");
    templates->SetActive(false);
    SceneObject* key = BuildPickup(*scene, Items::RedKey, {}, templates);
    SceneObject* spawnerObj = Make("Spawner");
    // The spawner object stays inactive until its lists are filled, so the component cannot start
    // with nothing to place. With one object and one point, the key can only go to the drawer's
    // spot.
    spawnerObj->SetActive(false);
    auto* spawner = spawnerObj->AddComponent<ObjectSpawner>();
    spawner->objects = {key};
    spawner->pointsList.objectsId = {Points{{drawer.spots[0]}}};
    spawnerObj->SetActive(true);
    Run(0.5);

    SceneObject* copy = nullptr;
    // Only the children of the moving body are searched, so finding the copy here proves that it
    // was attached to the part that slides.
    for (Transform* t : drawer.body->transform().children())
        if (t->object().CompareTag("Item Object")) copy = &t->object();
    ASSERT_NE(copy, nullptr) << "the item lies in the drawer";
    // These are world positions. The chest is not turned, so the drawer's local travel along z
    // equals its world travel and can be subtracted directly.
    const Vector3 shut = copy->transform().position();

    AimAt(scene->FindByPath("Chest/Drawer/Front")->transform().position(), 1.2f);
    Press(panels.buttonPolka);
    Run(kDrawerTime + 0.5);
    const Vector3 open = copy->transform().position();
    EXPECT_NEAR(open.z, shut.z - kDrawerTravel, 0.02f) << "it came out with the drawer";
    EXPECT_NEAR(open.x, shut.x, 0.02f);
    EXPECT_NEAR(open.y, shut.y, 0.05f);

    // The ray must now reach the item itself and not the drawer's front, and the press goes to the
    // player's item button instead of the furniture's.
    ASSERT_EQ(AimAt(open, 0.8f), copy);
    ASSERT_TRUE(Shown(&player.buttonInteract->object()));
    Press(&player.buttonInteract->object());
    EXPECT_EQ(player.inventor->tagItem, Items::RedKey);
}

// Wherever a drawer or a shelf stands and whichever of its spots an item is given, the player
// opens it from the front and takes the item out.
TEST_F(PolkaTest, EverySpotOfADrawerAndAShelfCanBeEmptied) {
    struct Case {
        PolkaKind kind;
        float yaw;
    };
    for (const Case c : {Case{PolkaKind::Drawer, 0}, Case{PolkaKind::Drawer, 90}, Case{PolkaKind::Drawer, 225},
                         Case{PolkaKind::Shelf, 0}, Case{PolkaKind::Shelf, 180}, Case{PolkaKind::Shelf, 270}}) {
        for (int spot = 0; spot < 3; ++spot) {
            SCOPED_TRACE((c.kind == PolkaKind::Drawer ? "drawer, yaw " : "shelf, yaw ") + std::to_string(c.yaw) + ", spot " +
                         std::to_string(spot));
            // Each of the 18 combinations starts from a new engine and world, so no furniture or
            // held item carries over. Pointers from the previous round are dead after this, which
            // is why everything is fetched again inside the loop.
            RestartEngine();
            Build();
            PolkaSetup setup;
            setup.name = "Furniture";
            setup.kind = c.kind;
            setup.position = {0, 0, 3};
            setup.yaw = c.yaw;
            setup.spots = 3;
            PolkaHandles h = BuildPolka(*scene, panels, setup);
            SceneObject* templates = Make("Templates");
            templates->SetActive(false);
            SceneObject* spawnerObj = Make("Spawner");
            spawnerObj->SetActive(false);
            auto* spawner = spawnerObj->AddComponent<ObjectSpawner>();
            spawner->objects = {BuildPickup(*scene, Items::Hammer, {}, templates)};
            spawner->pointsList.objectsId = {Points{{h.spots[static_cast<size_t>(spot)]}}};
            spawnerObj->SetActive(true);
            Run(0.5);
            SceneObject* item = engine->FindWithTag("Item Object");
            ASSERT_NE(item, nullptr);

            // The body is the part that moves and its name depends on the kind, so the path takes
            // it from the handles and adds the child the ray should hit.
            SceneObject* front = scene->FindByPath("Furniture/" + h.body->name + (c.kind == PolkaKind::Drawer ? "/Front" : "/Leaf"));
            ASSERT_NE(front, nullptr);
            // The yaw goes to the aim as well, so the player faces the front of a turned piece.
            ASSERT_EQ(AimAt(front->transform().position(), 1.2f, c.yaw), front);
            Press(panels.buttonPolka);
            Run(kDrawerTime + 0.3);
            // The item's position is read only after the opening has finished, since an item in a
            // drawer has moved with it.
            ASSERT_EQ(AimAt(item->transform().position(), 0.9f, c.yaw), item);
            Press(&player.buttonInteract->object());
            EXPECT_EQ(player.inventor->tagItem, Items::Hammer);
        }
    }
}

}  // namespace
