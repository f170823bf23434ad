#pragma once
// Navigation on a baked mesh: the mesh is baked from the colliders marked `navigationStatic` when a
// scene loads (or on demand); agents follow paths on it and move and turn their objects after the
// per-frame phase; obstacles block the polygons they cover while enabled.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace lb {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// Bounds of what a bake accepts. The house spans about 30 by 32 units and 9 high: these are
// far above it, and below what makes Recast's height field exhaust memory.
inline constexpr float kMaxBakeExtent = 1000.0f;  // units along any axis
inline constexpr double kMaxBakeCells = 16e6;     // columns of the height field (4000 x 4000)

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;   // highest step an agent walks up
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
};

namespace nav_detail {
struct Impl;
struct AgentState;
// Library state owned by a component: a copy of the component starts without any.
template <class T>
struct Fresh {
    T* p = nullptr;
    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&);
    ~Fresh();
};
}  // namespace nav_detail

class NavMeshAgent;
class NavMeshObstacle;

class NavMeshWorld : public EngineSystem {
public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;
    static NavMeshWorld& Of(Engine& engine);
    SystemOrder order() const override { return SystemOrder::Navigation; }

    NavMeshBuildSettings settings;
    // Baked meshes are kept by a hash of geometry and settings, so loading the same level again
    // does not bake; with a folder (by default "cache/navigation" in the data folder) they are
    // also kept on disk between runs.
    bool useCache = true;
    std::filesystem::path cacheDirectory;
    // Called after a scene's bake was refused for geometry beyond kMaxBakeExtent or kMaxBakeCells
    // (a damaged level), so that the game drops the level as it does any broken one. One for the
    // process: the game sets it once, before the engine that first bakes exists.
    static inline std::function<void(Scene&)> onBakeRefused;
    // Forgets the meshes baked in this process (the disk cache stays).
    static void ClearMemoryCache();

    // Bakes from the navigation colliders of every loaded scene. False (with a warning) when
    // there is no usable geometry; the previous mesh is then dropped.
    bool Bake();
    // Bakes from triangles given in world space.
    bool Bake(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    bool hasMesh() const;
    double lastBakeSeconds() const;
    bool lastBakeFromCache() const;
    int polygonCount() const;

    // Nearest point on the mesh within `maxDistance` (box half-size) of p.
    bool SamplePosition(Vector3 p, Vector3& onMesh, float maxDistance = 2.0f) const;
    // A path from `from` to `to`; partial when `to` cannot be reached. False when either end is off the mesh.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;
    // The same, keeping off the polygons within `avoidRadius` (across) of each avoided point, as a
    // walker plans round a door it cannot open.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path, const std::vector<Vector3>& avoid,
                       float avoidRadius) const;

    void SceneLoaded(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;
    void PostUpdate(float deltaTime) override;
    void ComponentDestroyed(Component& c) override;

    // Used by the components of this module.
    void Add(NavMeshAgent& a);
    void Remove(NavMeshAgent& a);
    void Add(NavMeshObstacle& o);
    void Remove(NavMeshObstacle& o);
    void ObstaclesChanged();
    // Applies enabled, disabled and moved obstacles to the mesh (before any planning).
    void RefreshObstacles() const;
    nav_detail::Impl& impl() const { return *impl_; }
    bool lastBakeRefused() const { return refused_; }

private:
    bool refused_ = false;
    Engine& engine_;
    std::unique_ptr<nav_detail::Impl> impl_;
    bool quietWhenEmpty_ = false;
};

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;

    // Maps `target` to the nearest mesh point and plans a path there (partial when it cannot be
    // reached). False, with a message, when the agent is not active and on the mesh, or when
    // the target is off every mesh.
    bool SetDestination(Vector3 target);
    bool isStopped() const { return stopped_; }
    // Stopping keeps the path; resuming goes on along it.
    void SetStopped(bool stopped);
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }
    void ResetPath();
    // Places the agent at the mesh point nearest to `position`, dropping its path.
    bool Warp(Vector3 position);

    // Distance left along the path; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // paths are planned at once
    NavMeshPathStatus pathStatus() const { return status_; }
    Vector3 destination() const { return destination_; }
    Vector3 velocity() const { return velocity_; }
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& o) = default;
    ~NavMeshAgent() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    bool Place(Vector3 position, bool report);
    bool Plan();
    void Step(float dt);
    bool Usable(const char* operation) const;

    nav_detail::Fresh<nav_detail::AgentState> state_;
    Vector3 destination_{}, velocity_{};
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    bool stopped_ = false;
    bool hasPath_ = false;
    uint64_t syncedVersion_ = 0;
    uint64_t plannedWith_ = 0;

public:
    LB_COMPONENT(NavMeshAgent, Component,
                 (speed, acceleration, angularSpeed, stoppingDistance, radius, height, baseOffset, autoBraking,
                  updatePosition, updateRotation),
                 ())
};

// Blocks the mesh polygons its box covers while it is enabled and its object is active. Paths
// planned afterwards go round (or stop short); agents whose path crossed the change re-plan.
class NavMeshObstacle : public Component {
public:
    Vector3 center{};
    Vector3 size{1, 1, 1};
    // Without carving an obstacle would only steer agents locally, which this layer does not do;
    // it is on by default so that an obstacle always blocks.
    bool carving = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    uint64_t syncedVersion_ = 0;

public:
    LB_COMPONENT(NavMeshObstacle, Component, (center, size, carving), ())
};

}  // namespace lb
