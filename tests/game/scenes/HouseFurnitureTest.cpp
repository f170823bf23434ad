// The house's furniture, placed by several layout files into the same rooms: no two pieces stand
// in one place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"
#include "game/scenes/House.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Boxes standing on one another (a computer on its desk) touch; this much more is an overlap.
constexpr float kTouch = 0.01f;

bool Overlap(const lb::Bounds& a, const lb::Bounds& b) {
    const lb::Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x + kTouch < bmax.x && bmin.x + kTouch < amax.x && amin.y + kTouch < bmax.y && bmin.y + kTouch < amax.y &&
           amin.z + kTouch < bmax.z && bmin.z + kTouch < amax.z;
}

// The piece a collider belongs to: "Machines/<piece>" or "Locks/<room>/<piece>"; empty for
// everything else (the shells, items that physics moves about).
std::string PieceOf(const lb::BoxCollider& c) {
    const lb::Rigidbody* body = c.attachedRigidbody();
    if (c.isTrigger || (body && !body->isKinematic)) return "";
    const std::string path = c.object().Path();
    const int depth = path.rfind("Machines/", 0) == 0 ? 2 : path.rfind("Locks/", 0) == 0 ? 3 : 0;
    size_t end = 0;
    for (int i = 0; i < depth && end != std::string::npos; ++i) end = path.find('/', end + 1);
    return depth ? path.substr(0, end) : "";
}

class HouseFurnitureTest : public lbtest::GameTest {};

TEST_F(HouseFurnitureTest, NoTwoPiecesStandInOnePlace) {
    RegisterGame(*engine);
    ASSERT_NE(engine->LoadSceneNow(kHouseSceneName), nullptr);
    struct Part {
        std::string piece;
        const lb::BoxCollider* box;
    };
    std::vector<Part> parts;
    for (lb::BoxCollider* c : engine->FindObjectsOfType<lb::BoxCollider>())
        if (std::string piece = PieceOf(*c); !piece.empty() && c->inWorld()) parts.push_back({piece, c});
    ASSERT_GT(parts.size(), 20u) << "the house's furniture did not build";
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (parts[i].piece == parts[j].piece) continue;
            EXPECT_FALSE(Overlap(parts[i].box->bounds(), parts[j].box->bounds()))
                << parts[i].box->object().Path() << " and " << parts[j].box->object().Path();
        }
}

}  // namespace
