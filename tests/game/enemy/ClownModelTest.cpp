// The modelled clown: its skin follows the joints the animator moves, and a missing or broken
// model file leaves the clown of primitives with a warning naming the file.
#include <fstream>

#include "game/enemy/ClownRoom.h"
#include "game/prefabs/ClownModelPrefab.h"
#include "game/ui/SkinClown.h"

using namespace game;

namespace {

class ClownModelTest : public lbtest::ClownRoomTest {
protected:
    // The model's parts hang under "Look", one object per material name. The result is null when
    // either the object or its renderer is absent, so callers assert on it before use.
    lb::SkinnedMeshRenderer* Part(const std::string& material) {
        lb::SceneObject* o = clownHandles.clown->FindChild("Look/" + material);
        return o ? o->GetComponent<lb::SkinnedMeshRenderer>() : nullptr;
    }
};

TEST_F(ClownModelTest, ASkinnedVertexMovesWithItsJoint) {
    // With the enemy running, its own writes to the animator and its walking would mix with the
    // pose set here.
    clown->SetEnabled(false);
    clownHandles.animator->SetEnabled(false);  // the test poses the joints itself
    lb::SkinnedMeshRenderer* gloves = Part("Gloves");
    lb::SkinnedMeshRenderer* face = Part("Face");
    ASSERT_TRUE(gloves && face);
    // This is the part's undeformed mesh from the model, the reference every glove vertex below is
    // measured against.
    const lb::Mesh& rest = *gloves->model()->parts[static_cast<size_t>(gloves->part())].mesh;

    // Placed at rest, the skin is the model as it was made, wherever the clown stands.
    clownHandles.clown->transform().SetPosition({3, 0, -2});
    // A clown moved and turned off the origin shows up any skinning that leaves the clown's own
    // placement in the vertices.
    clownHandles.clown->transform().SetRotation(lb::Quaternion::Euler(0, 90, 0));
    lb::SceneObject* arm = clownHandles.clown->FindChild("Hips/Spine/Chest/UpperArm.L");
    ASSERT_NE(arm, nullptr);
    for (lb::SceneObject* j : {arm, arm->FindChild("ForeArm.L"), arm->FindChild("ForeArm.L/Hand.L")}) {
        ASSERT_NE(j, nullptr);
        // The scene object's name is the key to the model's joint, so the two names have to match.
        const auto& sj = gloves->model()->joints[static_cast<size_t>(gloves->model()->FindJoint(j->name))];
        j->transform().SetLocalPosition(sj.restPosition);
        j->transform().SetLocalRotation(sj.restRotation);
    }
    // Skinning is called by hand because no frame runs between posing the joints and reading the
    // vertices.
    gloves->Skin();
    for (size_t i = 0; i < rest.vertices.size(); ++i)
        ASSERT_LT((gloves->skinned()->vertices[i] - rest.vertices[i]).Magnitude(), 1e-3f) << "vertex " << i;

    // The left arm raised forward: a left glove vertex turns about the shoulder with it, in the
    // clown's own space; the face stays where it was.
    size_t left = rest.vertices.size();
    // The vertex count stands for "none found", which is why it is both the start value and a loop
    // condition. The first vertex beyond 0.2 on the -x side ends the search.
    for (size_t i = 0; i < rest.vertices.size() && left == rest.vertices.size(); ++i)
        if (rest.vertices[i].x < -0.2f) left = i;
    ASSERT_LT(left, rest.vertices.size());
    // The skinned vertices are in the clown's space, so the pivot has to be brought there too.
    const lb::Vector3 shoulder = clownHandles.clown->transform().InverseTransformPoint(arm->transform().position());
    const lb::Quaternion raise = lb::Quaternion::Euler(-90, 0, 0);
    // Wrapping the raise between the clown's rotation and its inverse turns the arm about the
    // clown's own x axis. Applied directly in the world, it would swing the arm sideways, as the
    // clown stands turned by 90 degrees.
    arm->transform().SetRotation(clownHandles.clown->transform().rotation() * raise *
                                 clownHandles.clown->transform().rotation().Inverse() * arm->transform().rotation());
    gloves->Skin();
    face->Skin();
    // A turn about a pivot: take the offset from the shoulder, rotate it, add the shoulder back.
    // An offset of (0, -0.5, 0) becomes (0, 0, 0.5), so a hand hanging down ends in front at
    // shoulder height.
    const lb::Vector3 expected = shoulder + raise * (rest.vertices[left] - shoulder);
    EXPECT_LT((gloves->skinned()->vertices[left] - expected).Magnitude(), 1e-3f);
    EXPECT_GT(gloves->skinned()->vertices[left].y, rest.vertices[left].y + 0.4f) << "the hand came up in front";
    const lb::Mesh& faceRest = *face->model()->parts[static_cast<size_t>(face->part())].mesh;
    EXPECT_LT((face->skinned()->vertices[0] - faceRest.vertices[0]).Magnitude(), 1e-3f);
    EXPECT_GT(gloves->skinned()->revision, 0u);

    // A copy deforms its own vertices, not the original's.
    lb::SceneObject* copy = engine->Instantiate(gloves->object());
    auto* twin = copy->GetComponent<lb::SkinnedMeshRenderer>();
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin->skinned(), gloves->skinned());
    EXPECT_EQ(twin->mesh(), twin->skinned());
}

TEST_F(ClownModelTest, TheAnimatorsClipsMoveTheJointsAndKeepTheFootsteps) {
    clown->SetEnabled(false);
    lb::SceneObject* hips = clownHandles.clown->FindChild("Hips");
    ASSERT_NE(hips, nullptr);
    // Taken before any pose is asked for, this height is the baseline for all the thresholds
    // below.
    const float standing = hips->transform().localPosition().y;
    clownHandles.animator->SetBool("DieBack", true);
    Seconds(1.5, kDt);
    EXPECT_LT(hips->transform().localPosition().y, standing - 0.6f) << "it lies on the floor";

    clownHandles.animator->SetBool("DieBack", false);
    // Walk is requested while the clown still lies down, so it has to pass through getting up
    // first.
    clownHandles.animator->SetInteger("EnemyAnimStay", Enemy::Walk);
    Seconds(1.0, kDt);
    const float rising = hips->transform().localPosition().y;
    EXPECT_GT(rising, standing - 0.7f) << "getting up";
    EXPECT_LT(rising, standing - 0.1f) << "getting up";
    // Together with the second above this makes 2.3 s since the fall was cleared, enough for
    // getting up to finish and Walk to take over.
    Seconds(1.3, kDt);
    EXPECT_EQ(clownHandles.animator->currentStateName(), "Walk");
    EXPECT_GT(hips->transform().localPosition().y, standing - 0.1f) << "up again";
    // The footsteps fall twice a second, as they did before the model.
    auto steps = [&] {
        size_t n = 0;
        // The step sound has three variants, so only their sum tells how many steps fell.
        for (int i = 0; i < 3; ++i) n += lb::AudioSystem::Of(*engine).recording()->PlayCount("ClownStepConcrete" + std::to_string(i));
        return n;
    };
    // Steps already played while walking are subtracted; two seconds at two steps a second leave
    // exactly 4.
    const size_t before = steps();
    Seconds(2.0, kDt);
    EXPECT_EQ(steps() - before, 4u);
}

TEST_F(ClownModelTest, TheMenusSkinsRecolourTheModelsMaterials) {
    auto* skin = clownHandles.clown->GetComponent<SkinClown>();
    ASSERT_NE(skin, nullptr);
    lb::SkinnedMeshRenderer* suit = Part("Suit");
    lb::SkinnedMeshRenderer* gloves = Part("Gloves");
    ASSERT_TRUE(suit && gloves);
    // A part missing from this list would keep its old colour when the skin changes.
    EXPECT_EQ(skin->clownMeshRenders.size(), suit->model()->parts.size());
    const lb::Color red = suit->material.color;
    skin->skinId = Skins::Pantomime;
    skin->SetSkin();
    // a mime: the dark red suit goes black, the white gloves stay white
    EXPECT_LT(suit->material.color.r, 0.1f);
    EXPECT_GT(gloves->material.color.g, 0.9f);
    skin->skinId = Skins::Standart;
    skin->SetSkin();
    EXPECT_EQ(suit->material.color, red);
}

TEST_F(ClownModelTest, AMissingOrBrokenModelLeavesThePlainClownWithAWarning) {
    const std::filesystem::path dir = lbtest::MakeTempDir("clown-model");
    std::filesystem::create_directories(dir / "models");
    std::ofstream(dir / "models" / "clown.glb", std::ios::binary) << "glTF\x02\0\0\0 broken";
    // The root has to move before the loads, or they would find the real model.
    engine->assets().SetRoot(dir);
    EXPECT_FALSE(LoadClownModel(*engine));
    EXPECT_TRUE(Logged("Model \"models/clown.glb\"", lb::LogLevel::Warning));
    EXPECT_FALSE(LoadClownModel(*engine, "models/none.glb"));
    EXPECT_TRUE(Logged("Model \"models/none.glb\" is missing from the content", lb::LogLevel::Warning));

    ClownSetup plain = SecondClown();
    for (int i = 0; i < 16; ++i) plain.waypoints.push_back(Make("PlainWaypoint" + std::to_string(i)));
    // Built while the root holds no usable model, this clown falls back to primitives. "Hips" is a
    // joint of the model, so its absence confirms the fallback.
    ClownHandles h = BuildClown(*scene, plain);
    ASSERT_NE(h.clown->FindChild("Body"), nullptr) << "the clown of primitives";
    EXPECT_EQ(h.clown->FindChild("Hips"), nullptr);
    Frames(5, kDt);
    EXPECT_EQ(engine->failureCount(), 0u);
    EXPECT_FALSE(Logged("which is not below the object")) << "the poses of primitives move the plain body";
}

}  // namespace
