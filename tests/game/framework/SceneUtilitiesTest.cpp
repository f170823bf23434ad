/*
 * Exercises the small scene helpers: spawning at chosen spots, timed removal, pooled track tiles,
 * component lookup, and a few numeric and key-table utilities. The scene tests build objects by
 * hand, often keeping them inactive until their fields are filled, then advance frames and look at
 * what exists, where it is and what is switched on. The plain tests at the end call the helpers
 * directly and need no engine.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/NameObject.h"
#include "game/framework/ObjectSpawner.h"
#include "game/framework/ObjectTools.h"
#include "game/framework/PoolManager.h"
#include "game/framework/PrefKeys.h"
#include "game/framework/TimeDestroy.h"
#include "game/framework/Utilities.h"
#include "game/weapons/ImpactEffect.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class SceneUtilitiesTest : public lbtest::GameTest {
protected:
    // A hidden template, as levels keep them.
    SceneObject* Template(const std::string& name) {
        SceneObject* t = Make(name);
        t->SetActive(false);
        return t;
    }
    // The position is set after parenting and in world space, so a spot under a parent still lands
    // exactly at the given point.
    SceneObject* Spot(const std::string& name, Vector3 at, SceneObject* parent = nullptr) {
        SceneObject* s = Make(name, parent);
        s->transform().SetPosition(at);
        return s;
    }
};

TEST_F(SceneUtilitiesTest, SpawnerPlacesEachObjectAtOneOfItsSpotsAndGoes) {
    SceneObject* key = Template("Key");
    key->AddComponent<NameObject>()->tagName = "Red key";
    key->SetActive(true);  // visible copies
    SceneObject* can = Template("Can");
    can->SetActive(true);
    // Set to true on the template so the check on the copy can show that the spawner clears it
    // there.
    can->AddComponent<ImpactEffect>()->isNoize = true;
    can->AddComponent<AudioSource>()->playOnAwake = false;

    SceneObject* drawer = Make("Drawer");
    drawer->SetTag("Polka");
    SceneObject* inDrawer = Spot("InDrawer", {5, 1, 0}, drawer);
    inDrawer->SetTag("PointInPolka");
    SceneObject* floorA = Spot("FloorA", {1, 0, 1});
    SceneObject* floorB = Spot("FloorB", {2, 0, 2});

    SceneObject* spawnerObj = Make("Spawner");
    // Kept inactive until both lists are filled, so the spawner cannot act on empty ones.
    spawnerObj->SetActive(false);
    auto* spawner = spawnerObj->AddComponent<ObjectSpawner>();
    spawner->objects = {key, can};
    // Matched to objects by index: key gets the one drawer spot, can gets a choice of two floor
    // spots.
    spawner->pointsList.objectsId = {Points{{inDrawer}}, Points{{floorA, floorB}}};
    spawnerObj->SetActive(true);
    Frames(1);

    EXPECT_EQ(engine->Find("Spawner"), nullptr);
    SceneObject* keyCopy = engine->Find("Key(Clone)");
    ASSERT_NE(keyCopy, nullptr);
    // A single spot always gets the object; a drawer spot makes it move with the drawer.
    EXPECT_EQ(keyCopy->parent(), drawer);
    // The spot that was used is switched off.
    EXPECT_FALSE(inDrawer->activeSelf());
    drawer->transform().SetPosition({0, 0, 3});
    EXPECT_NEAR(keyCopy->transform().position().z, 3, 1e-5);
    SceneObject* canCopy = engine->Find("Can(Clone)");
    ASSERT_NE(canCopy, nullptr);
    Vector3 p = canCopy->transform().position();
    // Which of the two floor spots is chosen is not fixed, so either is accepted.
    EXPECT_TRUE(p == floorA->transform().position() || p == floorB->transform().position());
    EXPECT_FALSE(canCopy->GetComponent<ImpactEffect>()->isNoize);
    // The copy is silenced while the template stays at full volume, so the change must be made on
    // the copy.
    EXPECT_EQ(canCopy->GetComponent<AudioSource>()->volume, 0.0f);
    EXPECT_EQ(can->GetComponent<AudioSource>()->volume, 1.0f);
    EXPECT_TRUE(can->GetComponent<ImpactEffect>()->isNoize);  // the template keeps its own
}

TEST_F(SceneUtilitiesTest, SpawnerWithoutSpotsFailsVisibly) {
    SceneObject* t = Template("Lonely");
    SceneObject* spawnerObj = Make("Spawner");
    spawnerObj->SetActive(false);
    auto* spawner = spawnerObj->AddComponent<ObjectSpawner>();
    spawner->objects = {t};
    // One entry for the one object, but with no spots in it. The failure is logged once and the
    // spawner object stays in the scene, unlike after a successful spawn.
    spawner->pointsList.objectsId = {Points{}};
    spawnerObj->SetActive(true);
    Frames(1);
    EXPECT_EQ(log().Count(LogLevel::Exception), 1u);
    EXPECT_NE(engine->Find("Spawner"), nullptr);
}

TEST_F(SceneUtilitiesTest, TimeDestroyRemovesItsObjectWhenTheTimerRunsOut) {
    SceneObject* now = Make("Now");
    now->AddComponent<TimeDestroy>()->timer = 0;
    SceneObject* later = Make("Later");
    later->AddComponent<TimeDestroy>()->timer = 0.5f;
    Frames(1);
    EXPECT_EQ(engine->Find("Now"), nullptr);
    // With the first frame, 0.4 s is still short of the 0.5 s timer; another 0.15 s brings the
    // total past 0.55 s.
    Seconds(0.4);
    EXPECT_NE(engine->Find("Later"), nullptr);
    Seconds(0.15);
    EXPECT_EQ(engine->Find("Later"), nullptr);
}

TEST_F(SceneUtilitiesTest, DestroyRigidbodyLeavesTheObjectAsScenery) {
    SceneObject* o = Make("Plank");
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>();
    o->AddComponent<ImpactEffect>();
    o->AddComponent<DestroyRigidbody>()->timer = 0.1f;
    Seconds(0.2);
    ASSERT_NE(engine->Find("Plank"), nullptr);
    EXPECT_EQ(o->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(o->GetComponent<BoxCollider>(), nullptr);
    // Taken after the body has been removed, since the plank may already have fallen during the
    // first 0.1 s.
    Vector3 still = o->transform().position();
    Seconds(0.5);
    EXPECT_EQ(o->transform().position(), still);  // no body, no fall
    // The effect and the timer component leave with the body, while the collider checked above
    // stays.
    EXPECT_EQ(o->GetComponent<ImpactEffect>(), nullptr);
    EXPECT_EQ(o->GetComponent<DestroyRigidbody>(), nullptr);
}

TEST_F(SceneUtilitiesTest, PoolReusesTheOldestCopyAndTrackNeverRepeatsATile) {
    SceneObject* cam = Make("Camera");
    cam->SetTag("MainCamera");
    SceneObject* poolObj = Make("Pool");
    poolObj->AddComponent<PoolManager>();
    SceneObject* a = Template("TileA");
    SceneObject* b = Template("TileB");
    SceneObject* track = Make("Track");
    track->SetActive(false);
    auto* move = track->AddComponent<Move>();
    move->Tiles = {a, b};
    move->speed = 10;
    track->SetActive(true);
    Frames(1);
    // Keyed by the template's instance id, with one queue of copies per tile template.
    auto& pools = PoolManager::Instance->pool;
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools.at(a->InstanceId()).size(), 2u);
    EXPECT_EQ(move->zPos, 100.0f);  // two tiles at start, 50 apart
    int placed = 0;
    for (int i = 0; i < 50; ++i) {
        // Both values are read before the frame, because a tile counts as placed only if zPos
        // moved during it, and only then must prevRand differ.
        int before = move->prevRand;
        float z = move->zPos;
        Frames(1, 0.5);
        if (move->zPos != z) {
            ++placed;
            EXPECT_NE(move->prevRand, before);
        }
    }
    // Guards the loop: without enough placements the no-repeat check would hardly have been
    // tested.
    EXPECT_GT(placed, 3);
    // The camera is at z = 0: tiles far behind it are hidden.
    cam->transform().SetPosition({0, 0, 1000});
    Frames(1);
    for (auto& [key, queue] : pools)
        for (auto& tile : queue) EXPECT_FALSE(tile->activeSelf());
}

TEST_F(SceneUtilitiesTest, GetNearbySearchesParentsThenChildrenAndNamesTheKind) {
    SceneObject* root = Make("Root");
    SceneObject* mid = Make("Mid", root);
    SceneObject* leaf = Make("Leaf", mid);
    auto* label = leaf->AddComponent<NameObject>();
    auto* inRoot = root->AddComponent<NameObject>();
    // The leaf carries a NameObject itself, yet the one on the root is returned: the search starts
    // above the given component's own object.
    EXPECT_EQ(ObjectTools::GetNearby<NameObject>(label), inRoot);
    auto* onMid = mid->AddComponent<ImpactEffect>();
    (void)onMid;
    // There is a match both above (root) and below (leaf); the parent wins.
    EXPECT_EQ(ObjectTools::GetNearby<NameObject>(onMid), inRoot);
    SceneObject* alone = Make("Alone");
    auto* impact = alone->AddComponent<ImpactEffect>();
    try {
        // Nothing is found in either direction, so the call must throw, and the message is the
        // bare name of the type sought. The next line is reached only if it does not.
        ObjectTools::GetNearby<NameObject>(impact);
        ADD_FAILURE();
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "NameObject");
    }
    EXPECT_EQ(ObjectTools::TryGetParent(label), mid);
    // With no child to return, the object itself comes back.
    EXPECT_EQ(ObjectTools::TryGetChild(impact), alone);
    int called = 0;
    ObjectTools::IfNotNull(label, [&](NameObject*) { ++called; });
    ObjectTools::IfNull(static_cast<NameObject*>(nullptr), [&](NameObject*) { ++called; });
    EXPECT_EQ(called, 2);
    ObjectTools::DisableParent(label);
    EXPECT_FALSE(mid->activeSelf());
}

TEST(NumericUtilities, FastMagnitudeClampAndCachedSquare) {
    // An approximation: the exact length is 5.
    EXPECT_NEAR(VectorUtils::GetFastMagnitude({3, 4}), 4.97033f, 1e-5);
    EXPECT_EQ(VectorUtils::FastClamp({3, 4}, 10), Vector2(3, 4));
    Vector2 c = VectorUtils::FastClamp({3, 4}, 2);
    // Scaled by limit over approximate length: 3 * 2 / 4.97033 = 1.20716 and 4 * 2 / 4.97033 =
    // 1.60955. The result is about 2.012 long, slightly over the limit, because the estimate is
    // low.
    EXPECT_NEAR(c.x, 1.20716f, 1e-4);
    EXPECT_NEAR(c.y, 1.60955f, 1e-4);

    DistanceValue d(3);
    // Dirty from construction, so the first read has to compute the square; that read also clears
    // the flag.
    EXPECT_TRUE(d.isDirty());
    EXPECT_EQ(d.GetSqrDistance(), 9);
    d.UpdateDistance(3);
    EXPECT_FALSE(d.isDirty());  // same value: the cached square stands
    d.UpdateDistance(0);
    EXPECT_EQ(d.GetSqrDistance(), 0);
    d.UpdateDistance(2);
    EXPECT_EQ(d.ToString(), "Distance: 2; Sqr distance: 4");
}

TEST(NumericUtilities, KindsGetDistinctIndicesInOrderOfFirstUse) {
    // Local types, so no other code can have taken an index for them. That makes b directly follow
    // a when nothing else is asked for in between.
    struct A {};
    struct B {};
    int a = GetInfo<A>::Index();
    int b = GetInfo<B>::Index();
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(GetInfo<A>::Index(), a);
}

TEST(PrefKeys, EveryKeyHasOneTypeAndIsListedOnce) {
    std::set<std::string> names;
    for (const auto& e : PrefKeys::All) EXPECT_TRUE(names.insert(e.name).second) << e.name;
    // Adding or removing a key means changing this count; the loop above catches only duplicate
    // names.
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(std::string(PrefKeys::Difficulty.name), "Difficulty");
}

}  // namespace
