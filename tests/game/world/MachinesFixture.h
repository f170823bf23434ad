#pragma once
// The clown's room with the real player and clown, for the machines and exits the player works
// with the aim: a box in sight, hidden interface buttons, holding an item, pressing a button.
#include <string>

#include "game/enemy/ClownRoom.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/ui/HintPosition.h"
#include "game/world/LightController.h"

namespace lbtest {

class PowerMachinesTest : public ClownRoomTest {
protected:
    void SetUp() override {
        ClownRoomTest::SetUp();
        inv = player.inventor;
        aim = player.playerInteract;
        hints = player.hintPosition;
        lights = Make("LightController")->AddComponent<game::LightController>();
        Step();
    }

    // A small box with a collider right in front of the player's aim.
    lb::SceneObject* InSight(const std::string& name, const std::string& tag) {
        lb::Transform& ray = player.pointRay->transform();
        lb::SceneObject* o = Wall(name, ray.position() + ray.forward() * 1.2f, {0.4f, 0.4f, 0.4f}, tag);
        return o;
    }
    lb::SceneObject* Button(const std::string& name) {
        lb::SceneObject* b = Make(name, player.canvas);
        b->SetActive(false);
        return b;
    }
    void Hold(const std::string& item) {
        inv->ActiveSlot() = item;
        game::RefreshHands(*inv, nullptr);
        Run(0.1);
    }
    template <class B>
    void Press(B* button) {
        button->OnPointerDown(lb::PointerEventData{});
        Step();
    }

    game::Inventor* inv = nullptr;
    game::PlayerInteract* aim = nullptr;
    game::HintPosition* hints = nullptr;
    game::LightController* lights = nullptr;
};

}  // namespace lbtest
