#include "support_house.h"

#include <random>

#include "engine/physics/Physics.h"

using namespace lb;

namespace benchhouse {

namespace {

struct Builder {
    Scene& scene;
    int count = 0;
    void Box(Vector3 center, Vector3 size) {
        SceneObject* o = scene.CreateObject("Box" + std::to_string(count));
        o->transform().SetPosition(center);
        o->SetLayer(count % 2 ? 8 : 0);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->navigationStatic = true;
        ++count;
    }
    // A wall from a to b (along x or z) with door gaps of 1.2 every `room` units.
    void Wall(Vector3 a, Vector3 b, float height, float thickness, bool doors) {
        bool alongX = std::fabs(b.x - a.x) > std::fabs(b.z - a.z);
        float from = alongX ? a.x : a.z, to = alongX ? b.x : b.z;
        float segment = 10;
        for (float s = from; s < to - 0.01f; s += segment) {
            float e = std::min(s + segment, to);
            float mid = (s + e) * 0.5f;
            auto piece = [&](float p0, float p1) {
                if (p1 - p0 < 0.05f) return;
                float c = (p0 + p1) * 0.5f, len = p1 - p0;
                if (alongX) Box({c, a.y + height * 0.5f, a.z}, {len, height, thickness});
                else Box({a.x, a.y + height * 0.5f, c}, {thickness, height, len});
            };
            if (doors) {
                piece(s, mid - 0.6f);
                piece(mid + 0.6f, e);
            } else {
                piece(s, e);
            }
        }
    }
};

}  // namespace

int Build(Scene& scene) {
    Builder b{scene};
    std::mt19937 rng(7);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float levels[3] = {-4, 0, 4};  // basement, ground, upper; roof at 8
    // floor slabs with a stair hole at x in [12, 18], z in [-18, -10]
    for (float y : {-4.0f, 0.0f, 4.0f, 8.0f}) {
        if (y == -4.0f || y == 8.0f) {
            b.Box({0, y - 0.1f, 0}, {40, 0.2f, 40});
            continue;
        }
        b.Box({-4, y - 0.1f, 0}, {32, 0.2f, 40});        // x -20..12
        b.Box({19, y - 0.1f, 0}, {2, 0.2f, 40});         // x 18..20
        b.Box({15, y - 0.1f, 5}, {6, 0.2f, 30});         // z -10..20
        b.Box({15, y - 0.1f, -19}, {6, 0.2f, 2});        // z -20..-18
    }
    for (float y : levels) {
        // outer walls
        b.Wall({-20, y, -20}, {20, y, -20}, 4, 0.3f, false);
        b.Wall({-20, y, 20}, {20, y, 20}, 4, 0.3f, false);
        b.Wall({-20, y, -20}, {-20, y, 20}, 4, 0.3f, false);
        b.Wall({20, y, -20}, {20, y, 20}, 4, 0.3f, false);
        // inner walls on a 10-unit grid, each piece with a door
        for (float z : {-10.0f, 0.0f, 10.0f}) b.Wall({-20, y, z}, {10, y, z}, 4, 0.2f, true);
        for (float x : {-10.0f, 0.0f, 10.0f}) b.Wall({x, y, -20}, {x, y, 20}, 4, 0.2f, true);
    }
    // stairs from each level to the next through the hole: 20 steps of 0.2 up, 0.4 deep
    for (float y : {-4.0f, 0.0f}) {
        for (int i = 0; i < 20; ++i) {
            float top = y + 0.2f * (i + 1);
            float z = -10.5f - 0.4f * i;
            b.Box({15, (y + top) * 0.5f, z}, {2.5f, top - y, 0.4f});
        }
    }
    // furniture along the walls of every room
    int rooms = 0;
    for (float y : levels)
        for (float x0 = -20; x0 < 20; x0 += 10)
            for (float z0 = -20; z0 < 20; z0 += 10) {
                if (x0 == 10 && z0 == -20) continue;  // the stairwell
                ++rooms;
                for (int k = 0; k < 8; ++k) {
                    Vector3 size{uni(0.4f, 1.6f), uni(0.4f, 1.8f), uni(0.4f, 1.2f)};
                    bool xSide = k % 2 == 0;
                    float along = uni(1.5f, 8.5f);
                    float x = xSide ? x0 + along : (k % 4 == 1 ? x0 + 0.3f + size.x * 0.5f : x0 + 9.7f - size.x * 0.5f);
                    float z = xSide ? (k % 4 == 0 ? z0 + 0.3f + size.z * 0.5f : z0 + 9.7f - size.z * 0.5f) : z0 + along;
                    b.Box({x, y + size.y * 0.5f, z}, size);
                }
            }
    (void)rooms;
    return b.count;
}

House& Get() {
    static House house = [] {
        House h;
        EngineOptions opts;
        opts.echoLog = false;
        h.engine = std::make_unique<Engine>(opts);
        h.engine->log().SetEchoLevel(static_cast<int>(LogLevel::Exception) + 1);
        Scene& scene = h.engine->CreateScene("House");
        h.boxes = Build(scene);
        h.floorHeights = {-4, 0, 4};
        PhysicsWorld::Of(*h.engine).SyncTransforms();
        // a level that has been running for a moment: its scenery has settled
        h.engine->RunGameSeconds(1.5);
        return h;
    }();
    return house;
}

}  // namespace benchhouse
