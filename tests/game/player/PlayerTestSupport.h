#pragma once
// The test room with its player, and helpers to place the player and read what it played.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/player/ButtonCrouch.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/scenes/TestRoom.h"
#include "support/TestRoomPlaces.h"
#include "support/GameFixture.h"

namespace lbtest {

class PlayerRoomTest : public GameTest {
protected:
    static constexpr double kDt = 0.02;

    void SetUp() override {
        GameTest::SetUp();
        game::RegisterTestRoomScene(*engine);
        scene = engine->LoadSceneNow(game::kTestRoomSceneName);
        ASSERT_NE(scene, nullptr);
        game::FinishIntroNow(*scene);
        player = scene->Find("Player");
        ASSERT_NE(player, nullptr);
        controller = player->GetComponent<game::MobileFirstPersonController>();
        ASSERT_NE(controller, nullptr);
        stick = controller->joystick.Get();
        pad = controller->touchPad.Get();
        ASSERT_NE(stick, nullptr);
        ASSERT_NE(pad, nullptr);
    }

    // Stands the player on the floor at `spot` (floor height in y), as a respawn does: hidden,
    // moved, shown.
    void Place(lb::Vector3 spot, float yaw = 0) {
        player->SetActive(false);
        player->transform().SetPosition({spot.x, spot.y + game::PlayerPoints::StandingCentre, spot.z});
        player->transform().SetRotation(lb::Quaternion::Euler(0, yaw, 0));
        player->SetActive(true);
    }

    void Run(double seconds) { Seconds(seconds, kDt); }

    // Places of the room, read from its layout: a named spot ("Spots/<name>"), the doorway of a
    // door under "Room/Doors", and where to stand (yaw 0) with a door or a gallery item in reach.
    lb::Vector3 Spot(const std::string& name) { return lbtest::PositionOf(*scene, "Spots/" + name); }
    lb::Vector3 Doorway(const std::string& door) { return lbtest::PositionOf(*scene, "Room/Doors/" + door); }
    lb::Vector3 BeforeDoor(const std::string& door) { return Doorway(door) - lb::Vector3{0, 0, 1.2f}; }
    lb::Vector3 BeforeItem(const std::string& item) { return lbtest::BeforeItem(*scene, item); }

    lb::RecordingAudioBackend& audio() { return *lb::AudioSystem::Of(*engine).recording(); }
    // Footstep plays, oldest first.
    std::vector<lb::RecordingAudioBackend::Play> Steps() {
        std::vector<lb::RecordingAudioBackend::Play> out;
        for (const auto& p : audio().plays())
            if (p.clipName.rfind("Footstep", 0) == 0) out.push_back(p);
        return out;
    }

    lb::SceneObject* player = nullptr;
    game::MobileFirstPersonController* controller = nullptr;
    lb::Joystick* stick = nullptr;
    lb::Touchpad* pad = nullptr;
};

}  // namespace lbtest
