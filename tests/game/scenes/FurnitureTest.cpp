// Furniture from the layout: the model fills the entry's box and a solid box of that size stands
// where it is; a model that cannot be read leaves a plain box and a warning naming the file, and
// an item whose model cannot be read falls back to its shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/ItemPrefabs.h"
#include "support/GameFixture.h"
#include "support/LevelChecks.h"

using namespace game;

namespace {

class FurnitureTest : public lbtest::GameTest {
protected:
    lb::SceneObject* Build(const std::string& name, const std::string& parameters) {
        const std::string error = lbtest::BuildErrorOf(*scene, R"({"prefab": "Furniture", "name": ")" + name +
                                                                   R"(", "position": [1, 0, 2], "rotation": [0, 90, 0], "parameters": )" +
                                                                   parameters + "}");
        EXPECT_EQ(error, "");
        return scene->Find(name);
    }
    // A content folder of the test's own with one broken model in it.
    void UseBrokenContent() {
        std::filesystem::create_directories(dataDir / "models");
        std::ofstream(dataDir / "models" / "wardrobe.glb") << "glTF this is no model";
        engine->assets().SetRoot(dataDir);
    }
};

TEST_F(FurnitureTest, TheModelFillsTheBoxThatStandsInTheRoom) {
    lb::SceneObject* bed = Build("Bed", R"({"model": "bed", "size": [1, 0.6, 2]})");
    ASSERT_NE(bed, nullptr);
    auto* box = bed->GetComponent<lb::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (lb::Vector3{1, 0.6f, 2}));
    EXPECT_TRUE(box->navigationStatic) << "the clown's mesh goes round it";
    lb::SceneObject* body = scene->FindByPath("Bed/Body");
    lb::SceneObject* model = scene->FindByPath("Bed/Body/Model");
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(body->GetComponent<lb::MeshRenderer>()->enabled()) << "the stand-in box is not drawn over the model";
    const lb::MeshRenderer* r = model->GetComponent<lb::MeshRenderer>();
    ASSERT_NE(r->mesh(), nullptr);
    EXPECT_EQ(r->meshName, "models/bed.glb");
    auto [lo, hi] = r->mesh()->Bounds();
    const lb::Vector3 scale = model->transform().lossyScale();
    EXPECT_NEAR((hi.x - lo.x) * scale.x, 1.0f, 1e-3f);
    EXPECT_NEAR((hi.y - lo.y) * scale.y, 0.6f, 1e-3f);
    EXPECT_NEAR((hi.z - lo.z) * scale.z, 2.0f, 1e-3f);
    // the lowest point of the model on the floor, the middle on the entry's position
    EXPECT_NEAR(model->transform().TransformPoint({0, lo.y, 0}).y, 0.0f, 1e-3f);
    const lb::Vector3 middle = model->transform().TransformPoint((lo + hi) * 0.5f);
    EXPECT_NEAR(middle.x, 1.0f, 1e-3f);
    EXPECT_NEAR(middle.z, 2.0f, 1e-3f);
    EXPECT_TRUE(lbtest::LevelComplaints(log()).empty());

    lb::SceneObject* timber = Build("Timber", R"({"model": "mine_timber", "size": [2.5, 2.4, 0.9], "collider": false})");
    EXPECT_EQ(timber->GetComponent<lb::BoxCollider>(), nullptr);
}

TEST_F(FurnitureTest, AModelThatCannotBeReadLeavesABoxAndAWarningNamingTheFile) {
    UseBrokenContent();
    struct Case {
        const char* name;
        const char* model;
        const char* file;
    };
    for (const Case& c : {Case{"Missing", "sofa", "models/sofa.glb"}, Case{"Broken", "wardrobe", "models/wardrobe.glb"}}) {
        SCOPED_TRACE(c.name);
        lb::SceneObject* o = Build(c.name, std::string(R"({"model": ")") + c.model + R"(", "size": [1, 2, 0.6], "color": [0.2, 0.3, 0.4, 1]})");
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(Logged(c.file, lb::LogLevel::Warning));
        EXPECT_EQ(scene->FindByPath(std::string(c.name) + "/Body/Model"), nullptr);
        const lb::MeshRenderer* body = scene->FindByPath(std::string(c.name) + "/Body")->GetComponent<lb::MeshRenderer>();
        EXPECT_TRUE(body->enabled());
        EXPECT_EQ(body->primitive, lb::PrimitiveType::Box);
        EXPECT_EQ(body->material.color, (lb::Color{0.2f, 0.3f, 0.4f, 1}));
        EXPECT_NE(o->GetComponent<lb::BoxCollider>(), nullptr) << "still solid";
    }
    // An item without its model lies as its fallback shape, at the look's size.
    lb::SceneObject* key = BuildPickup(*scene, Items::RedKey, {});
    EXPECT_TRUE(Logged("models/red_key.glb", lb::LogLevel::Warning));
    const lb::MeshRenderer* shape = scene->FindByPath(std::string(Items::RedKey) + "/Model")->GetComponent<lb::MeshRenderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->primitive, FindItemLook(Items::RedKey)->shape);
    EXPECT_EQ(shape->material.color, FindItemLook(Items::RedKey)->color);
    EXPECT_NE(key->GetComponent<lb::BoxCollider>(), nullptr);
}

}  // namespace
