/*
 * Checks the pictures that desktop::GeneratedSprite draws by name. The first test loads the test
 * room, collects the picture names its components hold and requires a drawing for each. The second
 * draws a fixed list of names without any engine and compares the results by opaque area and by
 * their bytes. Nothing is shared between the two tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/desktop/Sprites.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/Game.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/weapons/Weapons.h"
#include "support/EngineFixture.h"

namespace {

// Every picture a scene can show, hidden objects and swapped-in pictures included.
std::set<std::string> PictureNames(const lb::Scene& scene) {
    std::set<std::string> names;
    auto add = [&](const std::string& n) {
        // A field left empty shows no picture, so it is skipped instead of being counted as a name
        // that needs a drawing.
        if (!n.empty()) names.insert(n);
    };
    for (const auto& obj : scene.objects()) {
        for (auto* i : obj->GetComponents<lb::Image>()) add(i->sprite);
        for (auto* s : obj->GetComponents<lb::SpriteRenderer>()) add(s->sprite);
        for (auto* m : obj->GetComponents<lb::MeshRenderer>()) add(m->material.mainTexture);
        for (auto* h : obj->GetComponents<game::ItemsImage>()) {
            for (const auto& s : h->sprites) add(s);
            add(h->spriteNull);
            add(h->spriteNull2);
        }
        for (auto* c : obj->GetComponents<game::MobileFirstPersonController>())
            for (const auto& s : c->spritesCrouch) add(s);
        for (auto* p : obj->GetComponents<game::PlayerInteract>()) add(p->aimKnob), add(p->aimActive);
        for (auto* g : obj->GetComponents<game::Shotgun>())
            for (const auto& s : g->bulletsTypeUI) add(s);
    }
    return names;
}

TEST(Sprites, EveryPictureOfTheTestRoomIsDrawn) {
    lb::EngineOptions o;
    o.dataDir = lbtest::MakeTempDir("sprites");
    o.contentDir = LB_CONTENT_DIR;
    lb::Engine engine(o);
    game::RegisterGame(engine);
    ASSERT_TRUE(engine.LoadSceneNow("TestRoom"));
    const auto names = PictureNames(*engine.activeScene());
    // the scene has the hands, the items and the buttons, not just a few pictures
    ASSERT_GE(names.size(), 40u);
    for (const std::string& n : names) {
        desktop::Image img = desktop::GeneratedSprite(n);
        EXPECT_FALSE(img.empty()) << "no drawn picture \"" << n << "\"";
    }
}

// Pictures tell items apart: no two item pictures are the same image.
TEST(Sprites, ItemPicturesAreDistinctAndNotEmpty) {
    std::set<std::vector<uint8_t>> seen;
    for (const char* n : {"White key", "Red key", "Old key", "Red card", "Green card", "Hacksaw", "Screwdriver", "Crowbar",
                          "Hammer", "Pickaxe", "Fuse", "Pizza", "Cheese", "Part of mask 1", "Part of mask 2", "Shotgun",
                          "Taser", "Glue", "EmptyHand1", "EmptyHand2", "ButtonDrop", "ButtonShoot"}) {
        desktop::Image img = desktop::GeneratedSprite(n);
        ASSERT_FALSE(img.empty()) << n;
        size_t covered = 0;
        // Steps over the alpha bytes (3, 7, 11 and so on) and adds one for each pixel that is more
        // than half opaque.
        for (size_t i = 3; i < img.rgba.size(); i += 4) covered += img.rgba[i] > 128;
        const size_t pixels = img.rgba.size() / 4;
        // Both bounds use whole-number division: a 64 by 64 picture has 4096 pixels, so it would
        // need more than 102 and fewer than 3686 covered ones.
        EXPECT_GT(covered, pixels / 40) << n << " is almost invisible";
        EXPECT_LT(covered, pixels * 9 / 10) << n << " is a plain square";
        // The set compares whole pixel buffers, and insert reports false when an identical one is
        // already there.
        EXPECT_TRUE(seen.insert(img.rgba).second) << n << " looks like another picture";
    }
    // A name that has no drawing must give an empty image, because the empty() check of the test
    // above relies on that to find missing pictures.
    EXPECT_TRUE(desktop::GeneratedSprite("NoSuchPicture").empty());
}

}  // namespace
