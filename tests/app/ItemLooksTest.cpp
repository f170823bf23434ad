// Pick-ups tell themselves apart before their labels are read: every item of the catalogue has a
// look, and no two share the same shape, size and colour.
#include <gtest/gtest.h>

#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/ItemPrefabs.h"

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

}  // namespace
