#pragma once
// Pools of hidden copies of tile templates; the oldest copy is always the one reused.
#include <deque>
#include <map>

#include "game/framework/GameTypes.h"

namespace game {

class PoolManager : public Component {
public:
    static inline Ref<PoolManager> Instance;  // the pool of the scene
    std::map<int, std::deque<Ref<SceneObject>>> pool;
    Ref<SceneObject> cam;

    void CreatePool(const SceneObject& tile, int count);
    void Reuse(int key, Vector3 position, Quaternion rotation);
    void Reuse(int key);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

public:
    LB_COMPONENT(PoolManager, lb::Component, (cam), ())
};

// A track of tiles scrolling towards the camera, placed 50 units apart from the pool.
class Move : public Component {
public:
    float speed = 0;
    Vector3 forward = Vector3::Forward();
    std::vector<Ref<SceneObject>> Tiles;
    float zPos = 0;
    int starTiles = 2;
    int prevRand = 0;
    int num = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceTile();

public:
    LB_COMPONENT(Move, lb::Component, (speed, forward, Tiles, zPos, starTiles, prevRand, num), ())
};

}  // namespace game
