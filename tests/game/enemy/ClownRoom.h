#pragma once
// A room built in code for the clown: a 40 x 40 floor baked into a navigation mesh, the player
// prefab, a level manager with the death sequence and the balloons, sixteen waypoints on a line
// far ahead of the clown, and the clown prefab wired to all of it.
#include <string>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/enemy/Enemy.h"
#include "game/interaction/Inventor.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "support/GameFixture.h"

namespace lbtest {

class ClownRoomTest : public GameTest {
protected:
    static constexpr double kDt = 0.02;

    void SetUp() override {
        GameTest::SetUp();
        Wall("Floor", {0, -0.5f, 0}, {40, 1, 40}, "Concrete")->GetComponent<lb::BoxCollider>()->navigationStatic = true;
        ASSERT_TRUE(lb::NavMeshWorld::Of(*engine).Bake());

        // The player starts far behind the clown and out of its sight.
        game::CreateLevelManager(*scene);
        player = game::BuildPlayer(*scene, {0, game::PlayerPoints::StandingCentre, -15});
        target = Make("ClownTarget", player.player);
        target->transform().SetLocalPosition({0, game::PlayerPoints::StandingPose, 0});

        sceneMusic = Make("SceneMusic");
        dethCanvas = Make("DethCanvas");
        dethCanvas->SetActive(false);

        game::ClownSetup setup;
        setup.position = {0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            lb::SceneObject* w = Make("Waypoint" + std::to_string(i));
            w->transform().SetPosition({-15.0f + 2.0f * static_cast<float>(i), 0.1f, 18});
            setup.waypoints.push_back(w);
        }
        setup.startPoint = 5;
        setup.target = target;
        setup.targetHead = player.camera;
        setup.playerItemCamera = player.camera->GetComponent<lb::Camera>();
        setup.canvasDisable = {player.canvas, nullptr};
        setup.dethCanvas = dethCanvas;
        setup.sceneMusic = sceneMusic;
        if (withVoice) {
            subtitle = Make("Subtitle")->AddComponent<lb::Text>();
            setup.subtitle = subtitle;
            setup.languageData = player.languageData;
            for (int i = 0; i < 11; ++i) setup.voiceTexts.push_back(1 + i);
        }
        clownHandles = game::BuildClown(*scene, setup);
        clown = clownHandles.enemy;
        // The level's own death sequence, as the levels wire it.
        game::LevelManagerSetup death;
        death.enemy = clown;
        death.enemyRespawn = setup.position;
        death.gameOverScene = "GameOver";
        game::LevelManagerHandles level = game::BuildLevelManager(*scene, player, death);
        deth = level.dethRespawn;
        health = level.healthManager;
        clown->dethRespawn = deth;
        clown->healthManager = health;
    }

    // A second clown beside the first, wired to the same player and death sequence but given no waypoints.
    game::ClownSetup SecondClown() const {
        game::ClownSetup setup;
        setup.position = {5, 0, 5};
        setup.target = target;
        setup.targetHead = player.camera;
        setup.dethRespawn = deth;
        setup.healthManager = health;
        return setup;
    }

    lb::SceneObject* Wall(const std::string& name, lb::Vector3 centre, lb::Vector3 size, const std::string& tag = "Untagged",
                          int layer = 0) {
        lb::SceneObject* o = Make(name);
        o->transform().SetPosition(centre);
        o->SetTag(tag);
        o->SetLayer(layer);
        o->AddComponent<lb::BoxCollider>()->size = size;
        return o;
    }

    // Stands the player on the floor at `spot`, as a respawn does: hidden, moved, shown.
    void PlacePlayer(lb::Vector3 spot) {
        player.player->SetActive(false);
        player.player->transform().SetPosition({spot.x, game::PlayerPoints::StandingCentre, spot.z});
        player.player->SetActive(true);
    }
    void Run(double seconds) { Seconds(seconds, kDt); }
    void Step() { Frames(1, kDt); }
    int Anim() { return clownHandles.animator->GetInteger("EnemyAnimStay"); }
    lb::Vector3 ClownAt() { return clown->transform().position(); }
    static float Flat(lb::Vector3 a, lb::Vector3 b) { return lb::Vector3{a.x - b.x, 0, a.z - b.z}.Magnitude(); }

    bool withVoice = false;  // set before SetUp to give the clown its voice
    lb::Text* subtitle = nullptr;
    game::PlayerHandles player;
    lb::SceneObject* target = nullptr;
    game::DethRespawn* deth = nullptr;
    game::HealthManager* health = nullptr;
    lb::SceneObject* sceneMusic = nullptr;
    lb::SceneObject* dethCanvas = nullptr;
    game::ClownHandles clownHandles;
    game::Enemy* clown = nullptr;
};

}  // namespace lbtest
