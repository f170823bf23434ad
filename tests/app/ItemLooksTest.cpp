// Pick-ups tell themselves apart before their labels are read: every item of the catalogue has a
// look and a model of its own that loads, and no two fallback looks share the same shape, size
// and colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/PrefabParts.h"
#include "support/ContentFiles.h"

namespace {

bool Same(const game::ItemLook& a, const game::ItemLook& b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 0.02f; };
    return a.shape == b.shape && near(a.size.x, b.size.x) && near(a.size.y, b.size.y) && near(a.size.z, b.size.z) &&
           near(a.color.r, b.color.r) && near(a.color.g, b.color.g) && near(a.color.b, b.color.b);
}

TEST(ItemLooks, EveryItemHasALookOfItsOwn) {
    std::vector<const game::ItemLook*> looks;
    for (const auto& entry : game::Items::Catalogue) {
        const game::ItemLook* look = game::FindItemLook(entry.name);
        ASSERT_NE(look, nullptr) << entry.name;
        for (const game::ItemLook* other : looks) EXPECT_FALSE(Same(*look, *other)) << entry.name << " looks like " << other->item;
        looks.push_back(look);
    }
}

// Each model is about the size of the item's collider box, so what is seen is what the aim finds.
TEST(ItemLooks, EveryItemHasAModelOfItsOwnThatLoads) {
    std::set<std::string_view> files;
    for (const auto& entry : game::Items::Catalogue) {
        SCOPED_TRACE(std::string(entry.name));
        const game::ItemLook* look = game::FindItemLook(entry.name);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(files.insert(look->model).second) << "shares its model";
        const std::string file = game::parts::ModelFile(look->model);
        std::string error;
        auto mesh = lb::Mesh::FromGltf(file, lbtest::ReadContent(file), &error);
        ASSERT_TRUE(mesh) << error;
        auto [lo, hi] = mesh->Bounds();
        const float longest = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
        const float lookLongest = std::max({look->size.x, look->size.y, look->size.z});
        EXPECT_GT(longest, lookLongest * 0.4f);
        EXPECT_LT(longest, lookLongest * 2.5f);
    }
}

}  // namespace
