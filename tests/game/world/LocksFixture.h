#pragma once
// A floor with the player prefab and the player's side of the locks (the action buttons, the
// lock-picking panel, the help, the transition), plus helpers to aim at a point, press and hold
// interface buttons and read what was played.
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/UI.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/LockPrefabs.h"
#include "game/prefabs/PlayerPrefab.h"
#include "support/GameFixture.h"

namespace lbtest {

class LocksTest : public GameTest {
protected:
    static constexpr double kDt = 0.02;

    void SetUp() override {
        GameTest::SetUp();
        Build();
    }

    // Builds the room into the active scene; RestartEngine calls it again for the new engine.
    void Build() {
        lb::SceneObject* floor = Make("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<lb::BoxCollider>()->size = {60, 1, 60};
        player = game::BuildPlayer(*scene, {0, game::PlayerPoints::StandingCentre, 0});
        panels = game::BuildLockPanels(*scene, player);
        Step();
    }

    // Stands the player `away` in front of `point` (towards -z, or the way `yaw` turns that),
    // looking straight at it.
    lb::SceneObject* AimAt(lb::Vector3 point, float away = 1.0f, float yaw = 0) {
        const lb::Quaternion facing = lb::Quaternion::Euler(0, yaw, 0);
        const lb::Vector3 back = facing * lb::Vector3{0, 0, -away};
        player.player->SetActive(false);
        player.player->transform().SetPosition({point.x + back.x, game::PlayerPoints::StandingCentre, point.z + back.z});
        player.player->transform().SetRotation(facing);
        player.player->SetActive(true);
        const float eye = game::PlayerPoints::StandingCentre + game::PlayerPoints::CameraHeight;
        player.controller->xRotation = std::atan2(eye - point.y, away) * 180.0f / 3.14159265f;
        Frames(3, kDt);
        return player.playerInteract->hit.object();
    }
    void LookAway() {
        player.controller->xRotation = -70;
        Frames(2, kDt);
    }

    void Press(lb::SceneObject* button) {
        lb::UISystem::Of(*engine).Press(*button);
        Step();
    }
    void Release(lb::SceneObject* button) {
        lb::UISystem::Of(*engine).Release(*button);
        Step();
    }
    void Click(lb::SceneObject* button) {
        lb::UISystem::Of(*engine).Press(*button);
        lb::UISystem::Of(*engine).Release(*button);
        Step();
    }
    lb::SceneObject* Named(const std::string& name) { return scene->Find(name); }

    void Step() { Frames(1, kDt); }
    void Run(double seconds) { Seconds(seconds, kDt); }
    size_t Plays(const std::string& clip) { return lb::AudioSystem::Of(*engine).recording()->PlayCount(clip); }
    static bool Shown(const lb::SceneObject* o) { return o && o->activeInHierarchy(); }

    game::PlayerHandles player;
    game::LockPanels panels;
};

}  // namespace lbtest
