/*
 * Checks lights, cameras, meshes, materials, particles, video and quality settings through the
 * engine fixture. Components put themselves into the lists of RenderWorld while they are enabled
 * and their object is active, so tests change a component and read the list back. Mesh and
 * material checks need no scene. Where time matters, frames are run with a stated step, because
 * particles follow scaled game time and video follows real time. Bad input has to leave a warning
 * or an error text behind.
 */
#include "engine/render/Render.h"

#include <cmath>

#include "support/EngineFixture.h"

using namespace lb;

namespace {

class RenderTest : public lbtest::EngineTest {};

TEST_F(RenderTest, LightingConfigurationsSwitchLightsObjectsAndAmbientInOneCall) {
    Light* hall = Make("Hall")->AddComponent<Light>();
    Light* lamp = Make("Lamp")->AddComponent<Light>();
    SceneObject* glow = Make("LampGlow");
    auto* config = Make("Lighting")->AddComponent<LightingConfigurations>();
    // Each entry names the lights and objects that are on, and the ambient colour. Anything named
    // in another entry but not in the chosen one is switched off, which is how "OneLight" turns
    // off the lamp and the glow without mentioning them.
    config->configurations = {
        {"AllLight", {hall, lamp}, {glow}, {0.5f, 0.5f, 0.5f, 1}},
        {"OneLight", {hall}, {}, {0.3f, 0.3f, 0.3f, 1}},
        {"NoLight", {}, {}, {0.02f, 0.02f, 0.02f, 1}},
    };
    RenderWorld& world = RenderWorld::Of(*engine);

    EXPECT_TRUE(config->CallOperation("OneLight"));  // by name, as bindings call it
    EXPECT_TRUE(hall->enabled());
    EXPECT_FALSE(lamp->enabled());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(world.lights(), std::vector<Light*>{hall});
    EXPECT_EQ(world.settings().ambientColor, (Color{0.3f, 0.3f, 0.3f, 1}));

    config->Apply("NoLight");
    // A disabled light leaves the world's list, so the renderer does not have to test each light's
    // state.
    EXPECT_TRUE(world.lights().empty());
    config->Apply("AllLight");
    EXPECT_EQ(world.lights().size(), 2u);
    EXPECT_TRUE(glow->activeSelf());

    EXPECT_FALSE(config->Apply("TwoLight"));  // not configured here: nothing changes
    EXPECT_TRUE(Logged("no configuration \"TwoLight\"", LogLevel::Warning));
    // A refused name leaves the current configuration in place, so its lights stay on.
    EXPECT_EQ(config->current, "AllLight");
    EXPECT_EQ(world.lights().size(), 2u);
}

TEST_F(RenderTest, PrimitiveMeshesAreWellFormedAndSized) {
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        Vector3 size;
    };
    // The expected sizes are for unscaled meshes: the cylinder and capsule are two units tall, the
    // plane has no height, and the quad has no depth.
    for (const Case& c : {Case{"box", Mesh::Box(), {1, 1, 1}}, Case{"sphere", Mesh::Sphere(), {1, 1, 1}},
                          Case{"cylinder", Mesh::Cylinder(), {1, 2, 1}}, Case{"capsule", Mesh::Capsule(), {1, 2, 1}},
                          Case{"plane", Mesh::Plane(), {10, 0, 10}}, Case{"quad", Mesh::Quad(), {1, 1, 0}}}) {
        const Mesh& m = *c.mesh;
        ASSERT_GT(m.triangleCount(), 0u) << c.name;
        EXPECT_EQ(m.normals.size(), m.vertices.size()) << c.name;
        EXPECT_EQ(m.uvs.size(), m.vertices.size()) << c.name;
        // An index past the vertices would make the renderer read outside the vertex data, so the
        // first bad one stops the test.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
        auto [lo, hi] = m.Bounds();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k] - lo[k], c.size[k], 1e-3f) << c.name << " axis " << k;
        // Outward normals: each vertex normal points away from the centre (or along the face).
        if (c.size.y > 0 && c.size.z > 0) {
            // These shapes are centred on the origin, so a vertex's own position serves as its
            // outward direction. The plane and the quad are left out because they are flat, and
            // the small negative limit allows for rounding.
            for (size_t i = 0; i < m.vertices.size(); ++i)
                ASSERT_GE(Vector3::Dot(m.normals[i], m.vertices[i]), -1e-4f) << c.name;
        }
    }
}

TEST_F(RenderTest, ObjMeshesLoadAndBadFilesAreReportedWithTheLine) {
    std::string error;
    // The last corner, -1, counts back from the newest vertex and so means vertex 4. The four
    // corners are split into two triangles. The face names no normals, so one is worked out from
    // its corners, along z here.
    auto quad = Mesh::FromObj("door.obj", "# leaf\nv 0 0 0\nv 1 0 0\nv 1 2 0\nv 0 2 0\nvt 0 0\nf 1/1 2/1 3/1 -1/1\n", &error);
    ASSERT_TRUE(quad) << error;
    EXPECT_EQ(quad->triangleCount(), 2u);
    EXPECT_NEAR(std::abs(quad->normals[0].z), 1.0f, 1e-5f);

    // Line numbers in the messages start at 1, so the face on the third line is reported as ":3:".
    // A text without any faces has no line to blame and gets a message without a number.
    for (auto [text, expected] : {std::pair{"v 0 0 0\nv 1 0 0\nf 1 2 7\n", ":3: face refers to a missing vertex"},
                                  std::pair{"v 0 0\n", ":1: expected three numbers"},
                                  std::pair{"v 0 0 0\nf 1 1\n", ":2: a face needs three corners"},
                                  std::pair{"v 0 0 0\nf 1/x 1 1\n", ":2: bad face index"},
                                  std::pair{"", "no faces"}}) {
        EXPECT_FALSE(Mesh::FromObj("bad.obj", text, &error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }

    auto* renderer = Make("Crate")->AddComponent<MeshRenderer>();
    renderer->meshName = "missing/crate.obj";
    // A mesh file that cannot be loaded gives null and a warning, so code that draws has to expect
    // a null mesh.
    EXPECT_EQ(renderer->mesh(), nullptr);
    EXPECT_TRUE(Logged("missing/crate.obj", LogLevel::Warning));
    renderer->meshName.clear();
    renderer->primitive = PrimitiveType::Box;
    // With the name cleared and no mesh set by hand, the renderer falls back to its primitive.
    renderer->SetMesh(nullptr);
    ASSERT_NE(renderer->mesh(), nullptr);
    EXPECT_EQ(renderer->mesh()->name, "Box");
}

TEST_F(RenderTest, RenderListsFollowEnableStateAndDestruction) {
    SceneObject* obj = Make("Laser");
    auto* line = obj->AddComponent<LineRenderer>();
    auto* cam = Make("Main Camera")->AddComponent<Camera>();
    // Camera::main finds the camera by this tag, not by the object's name.
    cam->object().SetTag("MainCamera");
    RenderWorld& world = RenderWorld::Of(*engine);
    EXPECT_EQ(world.lines(), std::vector<LineRenderer*>{line});
    EXPECT_EQ(Camera::main(*engine), cam);
    line->SetEnabled(false);
    EXPECT_TRUE(world.lines().empty());
    line->SetEnabled(true);
    // The line itself is still enabled here, but an inactive object is enough to take it off the
    // list.
    obj->SetActive(false);
    EXPECT_TRUE(world.lines().empty());
    obj->SetActive(true);
    engine->Destroy(obj);
    // Destruction is given a frame to take effect before the list is read again.
    Frames(1);
    EXPECT_TRUE(world.lines().empty());
}

TEST_F(RenderTest, MaterialAndEffectInputs) {
    Material m;
    m.SetTexture("_MainTex", "wall");
    EXPECT_EQ(m.mainTexture, "wall");
    EXPECT_EQ(m.GetTexture("_MainTex"), "wall");
    // A float that was never set reads as 0, so only HasFloat can tell it from one that was set to
    // 0.
    EXPECT_FALSE(m.HasFloat("_Threshold"));
    EXPECT_EQ(m.GetFloat("_Threshold"), 0.0f);
    m.SetFloat("_Threshold", 0.4f);
    // Setting the same name again replaces the value. A second entry would leave two values under
    // one name.
    m.SetFloat("_Threshold", 0.7f);
    EXPECT_EQ(m.floats.size(), 1u);
    EXPECT_EQ(m.GetFloat("_Threshold"), 0.7f);

    auto* cam = Make("Cam")->AddComponent<Camera>();
    // Fills the field from JSON by its name, so this also checks that nested effects and their
    // floats can be read from data.
    WriteField(*cam, "imageEffects", Json::parse(R"([{"shader":"Glitch","floats":[{"name":"_Amount","value":0.5}]}])"));
    ASSERT_NE(cam->FindEffect("Glitch"), nullptr);
    EXPECT_EQ(cam->FindEffect("Glitch")->GetFloat("_Amount"), 0.5f);
    EXPECT_EQ(cam->FindEffect("Vhs"), nullptr);
}

TEST_F(RenderTest, ParticlesRunOnGameTimeAndVideoOnRealTime) {
    auto* smoke = Make("Smoke")->AddComponent<ParticleEffect>();
    smoke->emissionRate = 20;
    smoke->lifetime = 1;
    auto* tape = Make("Tv")->AddComponent<VideoPlayer>();
    tape->frameRate = 25;
    // Thirty steps of 1/30 make one second: 20 particles at 20 a second, none much past its
    // lifetime of 1, and 25 video frames at 25 a second. The tolerance of 1 covers rounding at the
    // edges.
    Frames(30, 1.0 / 30);  // one second
    EXPECT_NEAR(smoke->particleCount(), 20, 1);
    EXPECT_NEAR(tape->frameIndex(), 25, 1);

    engine->SetTimeScale(0);
    // One frame is run with time already frozen before the starting counts are taken, so they are
    // not mixed up with the last moving frame.
    Frames(1, 1.0 / 30);
    int count = smoke->particleCount();
    int64_t frame = tape->frameIndex();
    Frames(30, 1.0 / 30);
    EXPECT_EQ(smoke->particleCount(), count);
    EXPECT_GT(tape->frameIndex(), frame);

    engine->SetTimeScale(1);
    smoke->Stop();
    // Stop ends the emission, but particles already in the air live out their time. Forty steps of
    // 1/30 are about 1.33 seconds, longer than the lifetime of 1. The time scale has to be back at
    // 1 for them to age at all.
    Frames(40, 1.0 / 30);
    EXPECT_EQ(smoke->particleCount(), 0);
    EXPECT_FALSE(smoke->isAlive());

    const VideoFrame& a = tape->CurrentFrame();
    // Copied because CurrentFrame returns a reference, and the picture behind it may be replaced
    // as the video moves on.
    std::vector<uint8_t> first = a.luminance;
    EXPECT_EQ(first.size(), 64u * 48u);
    // Two steps of 1/25 last as long as two video frames, so the picture must have changed by
    // then.
    Frames(2, 1.0 / 25);
    EXPECT_NE(tape->CurrentFrame().luminance, first);  // noise changes frame to frame
    tape->Stop();
    EXPECT_EQ(tape->frameIndex(), 0);
    EXPECT_FALSE(tape->isPlaying());
}

TEST_F(RenderTest, QualityLevelAppliesAtOnceAndRefusesUnknownLevels) {
    RenderSettings& s = RenderWorld::Of(*engine).settings();
    // -1 is not a level used here, so a later 0 proves that the callback ran.
    int applied = -1;
    s.onQualityChanged = [&](int level) { applied = level; };
    EXPECT_TRUE(s.SetQualityLevel(0, log()));
    EXPECT_EQ(s.qualityLevel(), 0);
    EXPECT_EQ(applied, 0);
    // A refused level returns false and leaves the earlier level in force, with a warning that
    // names the number.
    EXPECT_FALSE(s.SetQualityLevel(7, log()));
    EXPECT_EQ(s.qualityLevel(), 0);
    EXPECT_TRUE(Logged("Quality level 7", LogLevel::Warning));
}

}  // namespace
