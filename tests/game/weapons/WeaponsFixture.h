#pragma once
// The clown room with the player's shoot button made ready to fire: a muzzle of the test's own to
// aim with, named shot and hit sounds, and the clown's voice as the one that hears the shotgun.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/weapons/ButtonShoot.h"
#include "game/weapons/Weapons.h"
#include "game/enemy/ClownRoom.h"

namespace lbtest {

class WeaponsTest : public ClownRoomTest {
protected:
    WeaponsTest() { withVoice = true; }

    void SetUp() override {
        ClownRoomTest::SetUp();
        shoot = player.buttonShoot;
        stun = clownHandles.destability;
        muzzle = Make("Muzzle");
        shoot->point = muzzle;
        shoot->layerMask = lb::Physics::DefaultRaycastLayers;
        shoot->impact.clear();
        shoot->sounds.clear();
        for (int i = 0; i < 3; ++i) shoot->impact.push_back(Clip("Hit" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) shoot->sounds.push_back(Clip("Shot" + std::to_string(i)));
        shoot->replicyClown = clownHandles.voice;
        shoot->timeDestabiltyTexts = {1, 2, 3};
        clown->speedLow = 0;
        Step();
    }

    static std::shared_ptr<lb::AudioClip> Clip(const std::string& name) { return std::make_shared<lb::AudioClip>(name, 0.3f); }
    size_t Plays(const std::string& clip) { return lb::AudioSystem::Of(*engine).recording()->PlayCount(clip); }

    // Puts the muzzle `away` units in front of the clown, facing it.
    void AimAtClown(float away) {
        lb::Vector3 c = ClownAt();
        muzzle->transform().SetPosition({c.x, 1.0f, c.z - away});
        muzzle->transform().SetRotation(lb::Quaternion::Identity());
    }

    // Takes `item` into the active hand, as a pick-up does, and presses the shoot button.
    void Hold(const std::string& item) {
        game::Inventor& inv = *player.inventor;
        inv.id = 0;
        inv.tagItem1 = item;
        inv.ItemChecker();
        inv.ItemActive();
    }
    void Fire(int type) {
        shoot->shootType = type;
        shoot->object().SetActive(true);
        lb::UISystem::Of(*engine).Press(shoot->object());
        Step();
    }

    game::ButtonShoot* shoot = nullptr;
    game::Destability* stun = nullptr;
    lb::SceneObject* muzzle = nullptr;
};

}  // namespace lbtest
