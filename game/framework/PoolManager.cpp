/*
 * Keeps a queue of copies per template, keyed by the template's instance id, and lays them out as
 * a track. Move creates the pools in Start, then places a tile whenever the track's end is less
 * than 100 units ahead, while PoolManager hides tiles that fall behind the camera. Awake must have
 * set Instance before a Move starts.
 */
#include "game/framework/PoolManager.h"

#include <set>

namespace game {

LB_REGISTER(PoolManager)
LB_REGISTER(Move)
LB_APP_STATE_RESET([] { PoolManager::Instance.Reset(); })

void PoolManager::Awake() { Instance = this; }

void PoolManager::Start() { cam = engine().FindWithTag("MainCamera"); }

void PoolManager::CreatePool(const SceneObject& tile, int count) {
    int key = tile.InstanceId();
    if (pool.count(key)) return;
    auto& queue = pool[key];
    for (int i = 0; i < count; ++i) {
        SceneObject* copy = engine().Instantiate(tile);
        copy->SetActive(false);
        queue.emplace_back(copy);
    }
}

void PoolManager::Reuse(int key, Vector3 position, Quaternion rotation) {
    // Needs an existing, non-empty pool: at() throws for an unknown key, and front() on an empty
    // queue is undefined.
    auto& queue = pool.at(key);
    Ref<SceneObject> copy = queue.front();
    queue.pop_front();
    copy->SetActive(true);
    copy->transform().SetPositionAndRotation(position, rotation);
    queue.push_back(copy);
}

void PoolManager::Reuse(int key) {
    auto& queue = pool.at(key);
    Ref<SceneObject> copy = queue.front();
    queue.pop_front();
    copy->SetActive(true);
    queue.push_back(copy);
}

void PoolManager::Update() {
    SceneObject* camera = cam.Get();
    if (!camera) return;
    float camZ = camera->transform().position().z;
    // With the camera at z 100, a tile at 74 is hidden and one at 75 stays.
    for (auto& [key, queue] : pool)
        for (auto& ref : queue)
            if (SceneObject* tile = ref.Get(); tile && tile->activeSelf() && tile->transform().position().z + 25 < camZ)
                tile->SetActive(false);
}

void Move::Start() {
    PoolManager& pools = *PoolManager::Instance;
    for (auto& tile : Tiles) pools.CreatePool(*tile, 2);
    for (int i = 0; i < starTiles; ++i) PlaceTile();
}

void Move::Update() {
    // From zPos 0, two starting tiles land at 0 and 50 and leave zPos at 100; the next comes once
    // this object passes z 0.
    if (zPos < transform().position().z + 100) PlaceTile();
    transform().Translate(forward * speed * engine().deltaTime());
}

void Move::PlaceTile() {
    // Each placement ends with prevRand equal to num, which makes the next call draw a new id.
    if (num == prevRand) {
        std::set<int> distinct;
        for (auto& t : Tiles) distinct.insert(t->InstanceId());
        // With fewer than two distinct templates no draw can differ: place the only one again
        // rather than drawing forever.
        if (distinct.size() < 2) {
            if (distinct.empty()) return;
            num = *distinct.begin();
        } else {
            while (num == prevRand)
                num = Tiles[static_cast<size_t>(engine().random().Range(0, static_cast<int>(Tiles.size())))]->InstanceId();
        }
    }
    PoolManager::Instance->Reuse(num, {0, 0, zPos}, Quaternion::Identity());
    prevRand = num;
    zPos += 50;
}

}  // namespace game
