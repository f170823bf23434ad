// The floor map built from a layout: rooms found by walking into them, one drawing sound per
// opening after a find, the stairs switching the floor, the reveal bought with a watched video.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"
#include "game/death/DethRespawn.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/scenes/LevelLayout.h"
#include "game/services/AdsInit.h"
#include "game/ui/Map.h"
#include "game/ui/MapElement.h"
#include "game/ui/PodvalMusicEffect.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Drives the floor map as a player would, by standing in trigger boxes and pressing interface
// buttons, and then reads which rooms are found and drawn, the current floor and the count of
// drawing sounds. Every test starts from this layout, built afresh with the player in the hall.
// Its zones do not overlap: the hall spans -3 to 3 along x and the kitchen 7 to 13, so each move
// of the player enters one zone at most. Floor -3 is the main floor and -4 the basement.
const char* kLayout = R"({"name": "map", "objects": [
 {"prefab": "Floor", "name": "Ground", "position": [0, 0, 0], "parameters": {"size": [60, 60]}},
 {"prefab": "RespawnPoint", "name": "Start", "position": [0, 0, 0]},
 {"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Start", "enemyRespawn": "Start", "pointDrop": "Start"}},
 {"prefab": "Player", "name": "Player", "position": [0, 0, 0]},
 {"prefab": "Map", "name": "Map", "parameters": {"mainIcon": [10, 20], "podvalIcon": [-30, 40]}},
 {"prefab": "MapElement", "name": "Hall", "position": [0, 0, 0], "parameters": {"floor": -3, "size": [6, 3, 6], "label": 1}},
 {"prefab": "MapElement", "name": "Kitchen", "position": [10, 0, 0], "parameters": {"floor": -3, "size": [6, 3, 6]}},
 {"prefab": "MapElement", "name": "Cellar", "position": [-10, 0, 0], "parameters": {"floor": -4, "size": [6, 3, 6]}},
 {"prefab": "SwitchMapFloor", "name": "StairsDown", "position": [0, 0, 10], "parameters": {"floor": -4, "size": [2, 3, 2]}},
 {"prefab": "PodvalMusicEffect", "name": "MusicOn", "position": [0, 0, -10], "parameters": {"size": [2, 3, 2], "music": true}},
 {"prefab": "PodvalMusicEffect", "name": "MusicOff", "position": [0, 0, -20], "parameters": {"size": [2, 3, 2], "on": false},
  "fields": {"PodvalMusicEffect": {"music": ["MusicOn/Music"]}}},
 {"prefab": "PodvalMusicEffect", "name": "MineOn", "position": [20, 0, -10], "parameters": {"size": [2, 3, 2], "music": true, "clip": "MusicMine"}}
]})";

class MapLayoutTest : public lbtest::GameTest {
protected:
    // The advertising service is set up before the layout is built, ready for the reveal button.
    // The closing frames let the trigger around the start fire, which is why the hall counts as
    // found before the player has moved.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(PlatformServices::Of(*engine).keys().SetAdAppKey("k3y9x2m7q", log()));
        Make("AdsInit")->AddComponent<AdsInit>();
        LevelLayout::Parse(kLayout).Build(*scene);
        map = scene->FindByPath("Map")->GetComponent<Map>();
        scene->FindByPath("GameInterface")->SetActive(true);  // as the introduction leaves it
        Frames(3, 0.02);
    }
    MapElement& Room(const std::string& name) { return *scene->FindByPath(name)->GetComponent<MapElement>(); }
    // Two separate switches hide a room: its picture is off until the room is found, and its whole
    // object is inactive while the map shows the other floor. A drawn room needs both on.
    bool Drawn(const std::string& name) {
        Image* picture = Room(name).spriteRenderer.Get();
        return picture && picture->enabled() && Room(name).object().activeSelf();
    }
    // The player is put straight at the spot, so zones in between are not touched. The height
    // passed in is ignored in favour of the standing height, and the three frames give the
    // triggers time to report.
    void WalkTo(Vector3 at) {
        SceneObject* p = scene->FindByPath("Player");
        p->SetActive(false);
        p->transform().SetPosition({at.x, PlayerPoints::StandingCentre, at.z});
        p->SetActive(true);
        Frames(3, 0.02);
    }
    // A missing button ends only this helper, not the test that called it, so later checks in that
    // test may fail as well.
    void Press(const std::string& path) {
        SceneObject* button = scene->FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        UISystem::Of(*engine).Press(*button);
        UISystem::Of(*engine).Release(*button);
        Frames(1, 0.02);
    }
    void Open() { Press("GameInterface/ButtonMap"); }
    void Close() { Press("Map/ButtonCloseMap"); }
    // A running total since the start of the test, so an expected value includes the sounds of
    // earlier openings.
    size_t DrawSounds() { return AudioSystem::Of(*engine).recording()->PlayCount("MapDraw"); }
    LocalAdMediation& service() { return *PlatformServices::Of(*engine).localAds(); }

    Map* map = nullptr;
};

}  // namespace

// The sound total goes from 1 to 1 to 2: the first opening draws the hall, the second has nothing
// new, and the third draws the kitchen.
TEST_F(MapLayoutTest, FoundRoomsAreDrawnWithOneSoundPerOpening) {
    EXPECT_TRUE(Room("Hall").isActive) << "the player starts in the hall";
    EXPECT_FALSE(Room("Kitchen").isActive);
    Open();
    EXPECT_EQ(DrawSounds(), 1u);
    EXPECT_TRUE(Drawn("Hall"));
    EXPECT_TRUE(Room("Hall").textElement->activeSelf());
    EXPECT_FALSE(Drawn("Kitchen")) << "present, but not drawn before it is found";
    EXPECT_FALSE(Drawn("Cellar")) << "the basement's rooms are hidden on the main floor";
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // header begins with the floor number.
    EXPECT_EQ(map->floorHeaderText->text.rfind("-3 ", 0), 0u);
    Close();
    Open();
    EXPECT_EQ(DrawSounds(), 1u) << "nothing new found";
    Close();
    WalkTo({10, 0, 0});
    EXPECT_TRUE(Room("Kitchen").isActive);
    EXPECT_EQ(Room("Kitchen").object().GetComponent<Collider>(), nullptr) << "a found room never triggers again";
    Open();
    EXPECT_EQ(DrawSounds(), 2u);
    EXPECT_TRUE(Drawn("Kitchen"));
}

TEST_F(MapLayoutTest, TheStairsSwitchTheFloorWhileTheMapIsClosedAndHideTheOtherFloor) {
    WalkTo({0, 0, 10});
    EXPECT_EQ(map->floor, Map::kPodvalFloor);
    // Hiding a floor deactivates its rooms' objects, and their triggers go with them. That is why
    // walking into the kitchen next finds nothing, while the cellar can now be found.
    EXPECT_FALSE(Room("Kitchen").object().activeSelf());
    WalkTo({10, 0, 0});
    EXPECT_FALSE(Room("Kitchen").isActive) << "a room of the hidden floor is not found";
    WalkTo({-10, 0, 0});
    EXPECT_TRUE(Room("Cellar").isActive);
    Open();
    EXPECT_EQ(map->floorHeaderText->text.rfind("-4 ", 0), 0u);
    // The layout's "podvalIcon" position, which replaces the "mainIcon" one of (10, 20) on this
    // floor.
    EXPECT_EQ(map->mapPos->GetComponent<RectTransform>()->anchoredPosition, (Vector2{-30, 40}));
    EXPECT_TRUE(Drawn("Cellar"));
    EXPECT_FALSE(Drawn("Hall"));
}

// The button is used twice, first with a video closed early and then with one watched to the end.
// It must survive the first try so that the second is possible.
TEST_F(MapLayoutTest, OnlyAWatchedVideoRevealsEveryRoomAndRemovesTheButton) {
    Open();
    // Opening the map has already drawn the hall, so the reveal is measured from this count.
    const size_t before = DrawSounds();
    Press("Map/ButtonOpenAllMap");
    service().CloseEarly();
    Frames(1, 0.02);
    EXPECT_FALSE(Room("Kitchen").isActive) << "a closed video gives nothing";
    ASSERT_TRUE(scene->FindByPath("Map/ButtonOpenAllMap")->activeSelf());
    // The next video loads a little later.
    for (int i = 0; i < 600 && !service().IsRewardedVideoAvailable(); ++i) Frames(1, 0.02);
    // The wait above is bounded at 600 frames of 0.02, or 12 simulated seconds, so a video that
    // never loads fails the test and does not hang it.
    Press("Map/ButtonOpenAllMap");
    service().WatchToEnd();
    Frames(1, 0.02);
    for (const char* room : {"Hall", "Kitchen", "Cellar"}) EXPECT_TRUE(Room(room).isActive) << room;
    EXPECT_TRUE(Drawn("Kitchen"));
    // Two more rooms were found by the reveal, but they share one sound. The cellar counts as
    // found even though its floor is not showing.
    EXPECT_EQ(DrawSounds(), before + 1);
    EXPECT_FALSE(scene->FindByPath("Map/ButtonOpenAllMap")->activeSelf());
}

// The map is put in the state furthest from the start, on the basement floor and open, so that
// each reset can be seen.
TEST_F(MapLayoutTest, ARespawnResetsTheMapToTheMainFloorAndKeepsTheFinds) {
    WalkTo({0, 0, 10});
    Open();
    auto* death = scene->FindByPath("LevelManager")->GetComponent<DethRespawn>();
    ASSERT_EQ(death->map.Get(), map);
    death->isEnemyDie = true;  // no clown in this scene to reset
    death->Deth();
    Frames(2, 0.02);
    EXPECT_EQ(map->floor, Map::kMainFloor);
    EXPECT_FALSE(map->object().activeSelf());
    EXPECT_TRUE(Room("Hall").isActive);
}

// The zone that switches the music off has no source of its own; the layout's "fields" point it at
// the source under "MusicOn". Both zones therefore act on the same object.
TEST_F(MapLayoutTest, TheMusicZonesSwitchTheBasementMusicOnAndOff) {
    AudioSource* music = scene->FindByPath("MusicOn/Music")->GetComponent<AudioSource>();
    EXPECT_FALSE(music->enabled());
    WalkTo({0, 0, -10});
    EXPECT_TRUE(music->enabled());
    WalkTo({0, 0, -20});
    EXPECT_FALSE(music->enabled());
    // each storey loops its own ambience
    AudioSource* mine = scene->FindByPath("MineOn/Music")->GetComponent<AudioSource>();
    // "MusicOn" names no clip and gets the default, while "MineOn" asks for its own.
    EXPECT_EQ(music->clip->name, "PodvalMusic");
    EXPECT_EQ(mine->clip->name, "MusicMine");
    // Entering the mine's zone starts only its own source; the basement music, switched off
    // earlier, has to stay off.
    WalkTo({20, 0, -10});
    EXPECT_TRUE(mine->enabled());
    EXPECT_FALSE(music->enabled());
}
