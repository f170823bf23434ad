/*
 * Builds a walkable mesh from level triangles with Recast, keeps it as one Detour tile and moves
 * agents over it. Bake hashes the geometry and settings, takes the tile from memory or disk when
 * it can and builds it otherwise, then labels the connected parts. Obstacles never change the mesh
 * itself: RefreshObstacles only sets flags on polygons, and the query filter skips the flagged
 * ones. Two counters tie the parts together: agents compare meshVersion to learn that their
 * polygon references are dead, and blockVersion to learn that a route must be planned again.
 * PostUpdate therefore refreshes obstacles before it steps the agents.
 */
#include "engine/navigation/Navigation.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "engine/navigation/NavMeshCache.h"
#include "engine/physics/Physics.h"

namespace lb {
namespace nav_detail {

// Polygon flags are bits. An open polygon holds 1 and a closed one 1 | 2 = 3, which the world's
// filter refuses because its exclude mask matches.
constexpr unsigned short kWalk = 1;
constexpr unsigned short kBlocked = 2;
// Shared by each agent's corridor and the local arrays handed to FindPath, so a planned path
// always fits the corridor that receives it.
constexpr int kMaxPath = 512;
// How far from a requested point the mesh is searched (half-sizes).
const float kTargetExtents[3] = {3.0f, 5.0f, 3.0f};
// Used where an agent or a path starts. It is tighter than the target box, so a start is looked
// for closer to the given point than a destination is.
const float kPlaceExtents[3] = {1.0f, 2.0f, 1.0f};
// Tried first: most requests are on or just above the mesh, and small boxes query few polygons.
const float kNearExtents[3] = {0.5f, 2.0f, 0.5f};

// Detour objects come from Detour's own allocator, so they must go back through its free functions
// rather than plain delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// The query holds a raw pointer to the mesh. It is declared after the mesh so that it is destroyed
// first; keep that order.
struct Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;     // walkable and not blocked
    // Indexed by PolyIndex. Links alone decide it, so a polygon closed by an obstacle keeps its
    // label and a shut door does not split a part in two.
    std::vector<int> component;  // connected part of the mesh, per polygon
    // Counted afresh from zero at each obstacle refresh; a polygon is closed while its count is
    // above zero.
    std::vector<int> blockCount;  // obstacles covering each polygon
    std::vector<Ref<NavMeshAgent>> agents;
    std::vector<Ref<NavMeshObstacle>> obstacles;
    uint64_t meshVersion = 0;   // bumps on every bake
    uint64_t blockVersion = 0;  // bumps whenever blocked polygons change
    bool obstaclesDirty = false;
    double bakeSeconds = 0;
    bool fromCache = false;
};

// The corridor means something only while `placed` is true and `meshVersion` equals the world's.
// After another bake its polygon references belong to a mesh that is gone.
struct AgentState {
    dtPathCorridor corridor;
    bool placed = false;
    uint64_t meshVersion = 0;
    AgentState() { corridor.init(kMaxPath); }
};

template <class T>
Fresh<T>::~Fresh() {
    delete p;
}
// Assigning copies nothing: the target drops its own state and is left null. Two agents thus never
// own the same corridor, and OnEnable or Warp allocates a new one when it finds null.
template <class T>
Fresh<T>& Fresh<T>::operator=(const Fresh&) {
    delete p;
    p = nullptr;
    return *this;
}
// The member definitions are in this source file, so this instantiation is what gives other
// translation units something to link against.
template struct Fresh<AgentState>;

// Relies on Vector3 holding x, y and z as three adjacent floats. Detour reads through this
// pointer, and `&out.x` elsewhere lets it write the same way.
inline const float* F(const Vector3& v) { return &v.x; }
inline Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }
inline float Flat(const Vector3& a, const Vector3& b) { return Vector3{a.x - b.x, 0, a.z - b.z}.Magnitude(); }

// Process-wide cache of baked meshes by geometry hash.
std::unordered_map<uint64_t, std::vector<unsigned char>>& MemoryCache() {
    // Lives as long as the process and is shared by every engine in it. Entries leave only through
    // ClearMemoryCache.
    static std::unordered_map<uint64_t, std::vector<unsigned char>> cache;
    return cache;
}

// Folds in one byte at a time, xor then multiply, in the FNV-1a manner. Raw bytes are hashed, so
// the same triangles in another order give another key. The constants inside BuildTile are not
// part of it: changing them leaves the key as it was, and tiles cached under that key would still
// match.
uint64_t Hash(const std::vector<Vector3>& v, const std::vector<int>& idx, const NavMeshBuildSettings& s) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(v.data(), v.size() * sizeof(Vector3));
    mix(idx.data(), idx.size() * sizeof(int));
    mix(&s, sizeof(s));
    return h;
}

// Why geometry is refused for a bake ("" when it is fine). Recast's height field grows with the
// square of the extent (a 1000-unit floor at a 0.1 cell is 10^8 columns, gigabytes), and huge or
// non-finite coordinates break its rasteriser, so a level beyond these bounds is a damaged one.
std::string BeyondBakeLimits(const std::vector<Vector3>& v, const NavMeshBuildSettings& s) {
    // Written as a negated "large enough" test so that a NaN cell size, which fails every
    // comparison, is refused as well.
    if (!(s.cellSize >= 0.01f && s.cellHeight >= 0.01f)) return "the cell size is below 0.01";
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (const Vector3& p : v) {
        // Must come before the bounds are updated: std::min and std::max compare false against a
        // NaN and would keep the old bound, so the bad vertex would go unnoticed.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a vertex is not a finite point";
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Vector3 size = hi - lo;
    char text[160];
    if (size.x > kMaxBakeExtent || size.y > kMaxBakeExtent || size.z > kMaxBakeExtent) {
        std::snprintf(text, sizeof text, "its geometry spans %g x %g x %g units, more than %g", size.x, size.y, size.z,
                      kMaxBakeExtent);
        return text;
    }
    // Columns are rounded up on each axis. With a 0.25 cell, 100 by 50.1 units gives 400 x 201 =
    // 80400 cells.
    const double cells = std::ceil(size.x / s.cellSize) * std::ceil(size.z / s.cellSize);
    if (cells > kMaxBakeCells) {
        std::snprintf(text, sizeof text, "its grid would have %.0f cells, more than %.0f", cells, kMaxBakeCells);
        return text;
    }
    return "";
}

// Drops the salt and tile parts of a reference. With a single tile, what is left indexes
// `component` and `blockCount` directly.
int PolyIndex(const dtNavMesh& mesh, dtPolyRef ref) {
    unsigned int salt, it, ip;
    mesh.decodePolyId(ref, salt, it, ip);
    return static_cast<int>(ip);
}

// The mesh is initialised from one tile's data, so slot 0 holds everything. Call it only while
// there is a mesh.
const dtMeshTile* Tile(const dtNavMesh& mesh) { return mesh.getTile(0); }

// Builds Detour tile data with Recast; empty on failure.
std::vector<unsigned char> BuildTile(const std::vector<Vector3>& verts, const std::vector<int>& tris,
                                     const NavMeshBuildSettings& s, Log& log) {
    std::vector<unsigned char> out;
    rcContext ctx(false);
    // Needs at least one vertex, and reads the vector as packed x, y, z floats.
    const float* vf = &verts[0].x;
    int nv = static_cast<int>(verts.size()), nt = static_cast<int>(tris.size() / 3);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // World units become whole cells, each rounded to the cautious side: height and radius up,
    // climb down. With 0.25 cells a radius of 0.4 is 1.6, so 2 cells, while a climb of 0.4 becomes
    // 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells, not units: with a 0.25 cell, 64 cells cover 4 square units, so smaller
    // islands vanish on a coarse grid sooner than on a fine one.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(vf, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    // Frees whatever is still held. Recast's free functions accept null, which is why `hf` can be
    // released early and set to null.
    auto cleanup = [&] {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    };
    auto fail = [&](const char* step) {
        log.Warning(std::string("Navigation bake failed at ") + step);
        cleanup();
        return std::vector<unsigned char>{};
    };
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the height field");
    // Zero means not walkable. The next call marks only triangles within the slope limit; steeper
    // ones are still rasterised, so they stand as solid walls.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vf, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, vf, nv, tris.data(), areas.data(), nt, *hf, cfg.walkableClimb))
        return fail("rasterizing");
    // These filters change which spans count as walkable, so they have to run before the compact
    // field is built from those spans.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return fail("the compact height field");
    // The compact field replaces this one, so its memory goes back before the remaining steps. The
    // null keeps `cleanup` from freeing it twice.
    rcFreeHeightField(hf);
    hf = nullptr;
    // Pulls the walkable area back from walls by the agent's radius. Queries can then treat the
    // agent as a point, and a path that touches the mesh border still leaves room for its body.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
    // The region step below grows its regions from these distances, so it cannot run first.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("the detail mesh");
    if (pmesh->npolys == 0) {
        log.Warning("Navigation bake found no walkable surface");
        cleanup();
        return out;
    }
    // The flags start at zero, and a polygon without kWalk would be refused by the world's filter,
    // leaving a mesh nobody can use.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = kWalk;
        pmesh->areas[i] = 0;
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // The tile header takes these in world units, unlike the rounded cell counts in `cfg`.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    bool ok = dtCreateNavMeshData(&p, &data, &size);
    // dtCreateNavMeshData copies what it needs into `data`, so the Recast meshes can go before the
    // result is even checked.
    cleanup();
    if (!ok) {
        log.Warning("Navigation bake failed creating the mesh data (too many vertices?)");
        return out;
    }
    // Copied into a vector so that the caches hold plain bytes, then given back to Detour's
    // allocator, where it came from.
    out.assign(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace nav_detail

using namespace nav_detail;

// ---------------------------------------------------------------------------------------------

NavMeshWorld::NavMeshWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    // Under the data folder: the one place a game is sure to be allowed to write (the content may
    // be installed read-only), kept per user, and what the tests already give each engine afresh.
    if (!engine.options().navigationCacheDir.empty()) cacheDirectory = engine.options().navigationCacheDir;
    else if (!engine.options().dataDir.empty()) cacheDirectory = engine.options().dataDir / "cache" / "navigation";
    // Both masks matter: closed polygons keep kWalk, so the include mask alone would still let
    // them through.
    impl_->filter.setIncludeFlags(kWalk);
    impl_->filter.setExcludeFlags(kBlocked);
}

// Defined here because the unique_ptr to Impl needs the complete type to destroy it.
NavMeshWorld::~NavMeshWorld() = default;

// Creates the system on first use, so agents and obstacles can enable themselves in any order.
NavMeshWorld& NavMeshWorld::Of(Engine& e) {
    if (auto* w = e.GetSystem<NavMeshWorld>()) return *w;
    return e.AddSystem(std::make_unique<NavMeshWorld>(e));
}

// Files on disk stay, and a loaded mesh is unaffected because Bake gives Detour its own copy of
// the bytes.
void NavMeshWorld::ClearMemoryCache() { MemoryCache().clear(); }

// The query is the last object Bake creates and the first it drops, so when it exists the mesh
// does too.
bool NavMeshWorld::hasMesh() const { return impl_->query != nullptr; }
double NavMeshWorld::lastBakeSeconds() const { return impl_->bakeSeconds; }
bool NavMeshWorld::lastBakeFromCache() const { return impl_->fromCache; }
int NavMeshWorld::polygonCount() const {
    return impl_->mesh ? Tile(*impl_->mesh)->header->polyCount : 0;
}

// Collects the triangles of enabled, non-trigger colliders marked navigationStatic on active
// objects, then bakes from them. The order in which objects are visited shapes the key, so another
// order costs a new bake but cannot yield a wrong mesh.
bool NavMeshWorld::Bake() {
    PhysicsWorld::Of(engine_).SyncTransforms();
    std::vector<Vector3> verts;
    std::vector<int> idx;
    engine_.ForEachActiveObject([&](SceneObject& o) {
        for (Collider* c : o.GetComponents<Collider>())
            if (c->navigationStatic && c->enabled() && !c->isTrigger) c->AppendTriangles(verts, idx);
    });
    return Bake(verts, idx);
}

// The old mesh goes first, so every early return below leaves the world without one. Callers must
// check the result or hasMesh before they query.
bool NavMeshWorld::Bake(const std::vector<Vector3>& verts, const std::vector<int>& idx) {
    Impl& im = *impl_;
    auto t0 = std::chrono::steady_clock::now();
    // Dropped before the mesh because it points into it.
    im.query.reset();
    im.mesh.reset();
    im.component.clear();
    im.blockCount.clear();
    // Raised even when this bake then fails, so that agents placed on the old mesh stop using
    // their references.
    ++im.meshVersion;
    im.fromCache = false;
    refused_ = false;
    // Fewer than three indices make no triangle.
    if (idx.size() < 3) {
        if (!quietWhenEmpty_)
            engine_.log().Warning("Navigation bake: no colliders are marked as navigation geometry; agents have no mesh");
        return false;
    }
    if (std::string why = BeyondBakeLimits(verts, settings); !why.empty()) {
        Scene* level = engine_.activeScene();
        engine_.log().Error("Navigation bake of scene \"" + (level ? level->name() : std::string()) + "\" refused: " +
                            why + "; agents have no mesh");
        refused_ = true;
        return false;
    }
    uint64_t key = Hash(verts, idx, settings);
    std::vector<unsigned char> data;
    if (useCache) {
        auto& cache = MemoryCache();
        // Memory is tried first and disk only when it misses. A tile read from disk is not added
        // to the memory cache, so another bake with the same key reads the file again.
        if (auto it = cache.find(key); it != cache.end()) data = it->second;
        else if (!cacheDirectory.empty()) {
            // An empty reason means there was simply no file, the normal first run, and is passed
            // over in silence; anything else is logged and followed by a new bake.
            std::string why;
            if (auto cached = navcache::Read(cacheDirectory, key, why)) data = std::move(*cached);
            else if (!why.empty())
                engine_.log().Warning("Navigation cache " + (cacheDirectory / navcache::FileName(key)).string() + " is " +
                                      why + "; the mesh is baked again");
        }
        im.fromCache = !data.empty();
    }
    if (data.empty()) {
        data = BuildTile(verts, idx, settings, engine_.log());
        // Returns before either cache is written, so a failed build is never stored and the next
        // call tries again.
        if (data.empty()) return false;
        if (useCache) {
            MemoryCache()[key] = data;
            if (!cacheDirectory.empty() && !navcache::Write(cacheDirectory, key, data))
                engine_.log().Warning("Navigation cache: cannot write to " + cacheDirectory.string());
        }
    }
    // The mesh is told to free its tile data and does so with dtFree, so the bytes must come from
    // dtAlloc and not from the vector.
    auto* raw = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(raw, data.data(), data.size());
    im.mesh.reset(dtAllocNavMesh());
    if (dtStatusFailed(im.mesh->init(raw, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // The mesh takes over the buffer only when init succeeds; on failure it is still ours to
        // free.
        dtFree(raw);
        im.mesh.reset();
        engine_.log().Warning("Navigation bake: the mesh data could not be loaded");
        return false;
    }
    im.query.reset(dtAllocNavMeshQuery());
    // Caps the nodes a search may open. One that runs out ends at its best polygon so far, which
    // FindPath reports as partial.
    im.query->init(im.mesh.get(), 4096);

    // connected parts, so that targets snap to a point the agent can actually reach
    const dtMeshTile* tile = Tile(*im.mesh);
    int n = tile->header->polyCount;
    im.component.assign(static_cast<size_t>(n), -1);
    im.blockCount.assign(static_cast<size_t>(n), 0);
    std::vector<int> stack;
    int comp = 0;
    // Flood fill over polygon links. If 0 and 1 are linked and 2 stands alone, the labels become
    // 0, 0, 1.
    for (int i = 0; i < n; ++i) {
        if (im.component[i] >= 0) continue;
        stack.push_back(i);
        im.component[i] = comp;
        while (!stack.empty()) {
            int p = stack.back();
            stack.pop_back();
            for (unsigned int k = tile->polys[p].firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                int q = PolyIndex(*im.mesh, tile->links[k].ref);
                // Labelled when pushed, not when popped, so no polygon enters the stack twice.
                if (q >= 0 && q < n && im.component[q] < 0) im.component[q] = comp, stack.push_back(q);
            }
        }
        ++comp;
    }
    // The new tile has every polygon open, so known obstacles must be applied again before the
    // next path.
    im.obstaclesDirty = true;
    im.bakeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return true;
}

namespace {

// Nearest unblocked polygon to p, preferring the connected part `comp` (-1: any).
dtPolyRef Nearest(const Impl& im, Vector3 p, const float* ext, int comp, Vector3& out) {
    dtPolyRef ref = 0;
    // The quick searches return a single polygon each. A hit in the wrong part is not accepted,
    // since a reachable polygon may lie a little farther away, which the full scan below can find.
    for (const float* e : {kNearExtents, ext})
        if (dtStatusSucceed(im.query->findNearestPoly(F(p), e, &im.filter, &ref, &out.x)) && ref &&
            (comp < 0 || im.component[PolyIndex(*im.mesh, ref)] == comp))
            return ref;
    // At most 256 polygons are looked at; any beyond that in a crowded box are not considered.
    dtPolyRef refs[256];
    int count = 0;
    im.query->queryPolygons(F(p), ext, &im.filter, refs, &count, 256);
    dtPolyRef best = 0, bestAny = 0;
    float bestD = INFINITY, bestAnyD = INFINITY;
    Vector3 bestP{}, bestAnyP{};
    for (int i = 0; i < count; ++i) {
        Vector3 c;
        bool over = false;
        if (dtStatusFailed(im.query->closestPointOnPoly(refs[i], F(p), &c.x, &over))) continue;
        Vector3 d = c - p;
        // standing over a polygon wins over being beside one at the same distance
        float dist = over ? std::fabs(d.y) - 1e-3f : d.SqrMagnitude() > 0 ? d.Magnitude() : 0;
        // Two winners are kept: the nearest of all, and the nearest within the wanted part.
        if (dist < bestAnyD) bestAnyD = dist, bestAny = refs[i], bestAnyP = c;
        if ((comp < 0 || im.component[PolyIndex(*im.mesh, refs[i])] == comp) && dist < bestD)
            bestD = dist, best = refs[i], bestP = c;
    }
    if (best) {
        out = bestP;
        return best;
    }
    // Nothing in the wanted part was near, so the nearest of any part is returned and a path to it
    // will end up partial. With no candidate at all this gives 0 and a zero point.
    out = bestAnyP;
    return bestAny;
}

NavMeshPathStatus FindPath(const Impl& im, dtPolyRef start, Vector3 startPos, Vector3 target, dtPolyRef* path,
                           int& n, Vector3& end, const dtQueryFilter* filter = nullptr) {
    n = 0;
    // `start` must belong to the current mesh. Its part steers the choice of end polygon, so a
    // target by a wall snaps to the agent's side when both sides are in range.
    int comp = im.component[PolyIndex(*im.mesh, start)];
    dtPolyRef endRef = Nearest(im, target, kTargetExtents, comp, end);
    if (!endRef) return NavMeshPathStatus::PathInvalid;
    // The caller's filter shapes only the route. The end polygon was already chosen with the
    // world's filter, so it may be one that the route is not allowed to enter.
    dtStatus st = im.query->findPath(start, endRef, F(startPos), F(end), filter ? filter : &im.filter, path, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0) return NavMeshPathStatus::PathInvalid;
    // The last polygon is checked as well as Detour's own flag, so a route that stops short is
    // never taken for complete.
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || path[n - 1] != endRef;
    if (partial) {
        bool over;
        // The end moves to the point of the last reached polygon nearest the target, so that it
        // lies on the polygon where the path really stops.
        im.query->closestPointOnPoly(path[n - 1], F(target), &end.x, &over);
    }
    // snapping to the mesh is not reaching: a target beside the mesh reads as partial too
    Vector3 off = end - target;
    // Height is ignored. A target 0.4 beside the mesh still counts as reached, one 0.6 beside it
    // does not.
    bool snappedFar = Vector3{off.x, 0, off.z}.Magnitude() > 0.5f;
    return partial || snappedFar ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// Whether an obstacle closes a polygon. A polygon is closed whole, so it must be one the box
// really stands in the way on: it lies inside the box, the box cuts right across it, or a side
// shared with a neighbour lies inside the box (the box fills the crossing there). A box that only
// bites a corner or a side off a large polygon, as an open door's leaf against the wall does,
// leaves the polygon open; otherwise it would close the whole room it stands in.
bool Covers(const dtNavMesh& mesh, dtPolyRef ref, const NavMeshObstacle& o) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return false;
    const Transform& t = o.transform();
    // Left unscaled because the vertices are brought into the obstacle's own frame.
    // RefreshObstacles works in world space and multiplies by the scale instead. The absolute
    // value allows negative sizes.
    const Vector3 hs{std::fabs(o.size.x) * 0.5f, std::fabs(o.size.y) * 0.5f, std::fabs(o.size.z) * 0.5f};
    // Slack on every test below. For a half height of 1, a vertex may lie up to 1.55 above or
    // below the centre, and one vertex beyond that leaves the polygon open.
    const float tol = 0.05f;
    // vertices in the box's own frame, about its centre
    std::vector<Vector3> v;
    for (int j = 0; j < poly->vertCount; ++j) v.push_back(t.InverseTransformPoint(V(&tile->verts[poly->verts[j] * 3])) - o.center);
    // the mesh lies a little above the floor the box stands on
    for (const Vector3& p : v)
        if (std::fabs(p.y) > hs.y + tol + 0.5f) return false;
    auto inside = [&](const Vector3& p) { return std::fabs(p.x) <= hs.x + tol && std::fabs(p.z) <= hs.z + tol; };
    if (std::all_of(v.begin(), v.end(), inside)) return true;
    // Side j runs from vertex j to the next, wrapping at the end. A zero in `neis` marks an outer
    // side, where nothing crosses, so covering it closes nothing.
    for (int j = 0; j < poly->vertCount; ++j)
        if (poly->neis[j] != 0 && inside(v[j]) && inside(v[(j + 1) % poly->vertCount])) return true;
    // across: within the box's band along one axis the polygon stays inside the box, and it goes
    // on past the band on both sides
    auto across = [&](float Vector3::*along, float half, float Vector3::*side, float sideHalf) {
        // Take a box with half sizes 0.25 by 1 and a corridor polygon reaching 4 each way in x and
        // 0.5 in z. It passes the box on both sides, and its slice within 0.25 stays inside 1, so
        // it closes. Widen it to 3 in z and the slice sticks out, so it stays open.
        bool before = false, after = false;
        for (const Vector3& p : v) before = before || p.*along < -half - tol, after = after || p.*along > half + tol;
        if (!before || !after) return false;
        std::vector<Vector3> band = v;
        for (float sign : {1.0f, -1.0f}) {  // clip to sign * along <= half
            std::vector<Vector3> out;
            for (size_t j = 0; j < band.size(); ++j) {
                const Vector3 &a = band[j], &b = band[(j + 1) % band.size()];
                const float da = sign * a.*along - half, db = sign * b.*along - half;
                if (da <= 0) out.push_back(a);
                // Adds the point where an edge crosses the clip line. With da = -1 and db = 3 the
                // factor is -1 / -4 = 0.25, a quarter of the way from a to b.
                if ((da < 0) != (db < 0) && da != db) out.push_back(a + (b - a) * (da / (da - db)));
            }
            band = std::move(out);
        }
        return !band.empty() &&
               std::all_of(band.begin(), band.end(), [&](const Vector3& p) { return std::fabs(p.*side) <= sideHalf + tol; });
    };
    // Either direction is enough, since a box can bar the polygon lengthwise or crosswise.
    return across(&Vector3::x, hs.x, &Vector3::z, hs.z) || across(&Vector3::z, hs.z, &Vector3::x, hs.x);
}

}  // namespace

// Accepts any connected part and skips polygons that the last refresh closed; it does not refresh
// obstacles itself. Once there is a mesh, `out` is overwritten even when the result is false.
bool NavMeshWorld::SamplePosition(Vector3 p, Vector3& out, float maxDistance) const {
    if (!hasMesh()) return false;
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    return Nearest(*impl_, p, ext, -1, out) != 0;
}

bool NavMeshWorld::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
    return CalculatePath(from, to, path, {}, 0);
}

bool NavMeshWorld::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path, const std::vector<Vector3>& avoid,
                                 float avoidRadius) const {
    // Reset first, so every early return leaves an empty, invalid path rather than the caller's
    // previous one.
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    if (!hasMesh()) return false;
    RefreshObstacles();
    const Impl& im = *impl_;
    Vector3 start;
    dtPolyRef startRef = Nearest(im, from, kPlaceExtents, -1, start);
    if (!startRef) return false;
    // The polygons round the avoided points are marked for this query only and unmarked after it.
    constexpr unsigned short kAvoided = 4;
    std::vector<std::pair<dtPolyRef, unsigned short>> marked;
    dtQueryFilter any;
    // Accepts closed polygons too, so the polygon under an avoided point is found whatever its
    // state.
    any.setIncludeFlags(0xffff);
    // Only the polygon under each point: neighbouring rooms' polygons merely touch it.
    const float ext[3] = {avoidRadius, 1.0f, avoidRadius};
    for (const Vector3& p : avoid) {
        dtPolyRef ref = 0;
        float nearest[3];
        im.query->findNearestPoly(F(p), ext, &any, &ref, nearest);
        if (!ref || ref == startRef) continue;
        unsigned short old = 0;
        im.mesh->getPolyFlags(ref, &old);
        // Two points can share a polygon. Without this the second would save the flags with the
        // mark already in them, say 5 instead of 1, and the restore loop would leave that polygon
        // marked for good.
        if (old & kAvoided) continue;
        marked.emplace_back(ref, old);
        im.mesh->setPolyFlags(ref, old | kAvoided);
    }
    dtQueryFilter filter = im.filter;
    // Works on a copy, so the world's own filter keeps excluding only kBlocked while this one
    // excludes 2 | 4 = 6.
    filter.setExcludeFlags(static_cast<unsigned short>(filter.getExcludeFlags() | kAvoided));
    dtPolyRef polys[kMaxPath];
    int n = 0;
    Vector3 end;
    path.status = FindPath(im, startRef, start, to, polys, n, end, &filter);
    // Comes before the check for an invalid path, because returning first would leave the marks on
    // the shared mesh.
    for (const auto& [ref, old] : marked) im.mesh->setPolyFlags(ref, old);
    if (path.status == NavMeshPathStatus::PathInvalid) return false;
    float pts[3 * 64];
    int count = 0;
    // Turns the polygon list into turning points, beginning with the start itself. At most 64 come
    // back.
    im.query->findStraightPath(F(start), F(end), polys, n, pts, nullptr, nullptr, &count, 64);
    for (int i = 0; i < count; ++i) path.corners.push_back(V(pts + 3 * i));
    return true;
}

void NavMeshWorld::SceneLoaded(Scene& scene) {
    // A scene without agents (a menu, a final screen) needs no mesh: an empty bake is no fault there.
    bool hasAgents = false;
    for (const auto& o : scene.objects()) hasAgents = hasAgents || o->GetComponent<NavMeshAgent>() != nullptr;
    quietWhenEmpty_ = !hasAgents;
    Bake();
    // Put back at once, so that a later bake asked for by hand still warns when it finds no
    // geometry.
    quietWhenEmpty_ = false;
    // Set only when the geometry is beyond the bake limits; an empty level or a failed build does
    // not trigger the callback.
    if (refused_ && onBakeRefused) onBakeRefused(scene);
}

// The mesh stays until the next Bake drops it.
void NavMeshWorld::SceneUnloading(Scene&) {}

void NavMeshWorld::Add(NavMeshAgent& a) { impl_->agents.emplace_back(&a); }
void NavMeshWorld::Remove(NavMeshAgent& a) {
    // Also sweeps out references whose agent no longer exists.
    std::erase_if(impl_->agents, [&](const Ref<NavMeshAgent>& r) { return !r || r.Get() == &a; });
}
void NavMeshWorld::Add(NavMeshObstacle& o) {
    impl_->obstacles.emplace_back(&o);
    impl_->obstaclesDirty = true;
}
void NavMeshWorld::Remove(NavMeshObstacle& o) {
    std::erase_if(impl_->obstacles, [&](const Ref<NavMeshObstacle>& r) { return !r || r.Get() == &o; });
    impl_->obstaclesDirty = true;
}
// Only raises a flag, so many changes in one frame cost a single rebuild.
void NavMeshWorld::ObstaclesChanged() { impl_->obstaclesDirty = true; }

void NavMeshWorld::ComponentDestroyed(Component& c) {
    if (auto* a = dynamic_cast<NavMeshAgent*>(&c)) Remove(*a);
    else if (auto* o = dynamic_cast<NavMeshObstacle*>(&c)) Remove(*o);
}

void NavMeshWorld::PostUpdate(float dt) {
    RefreshObstacles();
    Impl& im = *impl_;
    // Steps through a copy, so that an agent enabled or disabled during the loop cannot upset it.
    // Each reference is tested again just before use.
    auto agents = im.agents;
    for (auto& ref : agents)
        if (NavMeshAgent* a = ref.Get(); a && a->isActiveAndEnabled())
            EngineCallbacks::Guarded(a, "NavMeshAgent", [&] { a->Step(dt); });
}

// Cheap when nothing moved: it compares transform versions and stops. It is const because it
// writes only through the Impl pointer, which lets CalculatePath call it.
void NavMeshWorld::RefreshObstacles() const {
    Impl& im = *impl_;
    for (auto& ref : im.obstacles)
        if (NavMeshObstacle* o = ref.Get(); o && o->transform().version() != o->syncedVersion_) im.obstaclesDirty = true;
    // Without a mesh the flag stays raised, so the work is done after the next successful bake.
    if (im.obstaclesDirty && hasMesh()) {
        im.obstaclesDirty = false;
        std::fill(im.blockCount.begin(), im.blockCount.end(), 0);
        // Closed polygons must be found too. With the normal filter, one closed by the last
        // refresh would be missed, counted as zero and wrongly opened.
        dtQueryFilter all;
        all.setIncludeFlags(0xffff);
        for (auto& ref : im.obstacles) {
            NavMeshObstacle* o = ref.Get();
            if (!o || !o->carving) continue;
            o->syncedVersion_ = o->transform().version();
            const Transform& t = o->transform();
            Vector3 c = t.TransformPoint(o->center);
            Vector3 half = Vector3::Scale(o->size, t.lossyScale()) * 0.5f;
            // A negative size or scale would otherwise give a negative half size.
            half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
            // world box of the rotated box
            Vector3 ax = t.rotation() * Vector3{half.x, 0, 0}, ay = t.rotation() * Vector3{0, half.y, 0},
                    az = t.rotation() * Vector3{0, 0, half.z};
            // A box with half sizes 2 by 0.5 turned 45 degrees about y needs about 1.77 in both x
            // and z: 1.41 from the long side and 0.35 from the short one.
            Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                        std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
            dtPolyRef refs[256];
            int count = 0;
            // The upright box only gathers candidates, 256 at most; Covers then tests each against
            // the turned box.
            im.query->queryPolygons(F(c), F(ext), &all, refs, &count, 256);
            for (int i = 0; i < count; ++i)
                if (Covers(*im.mesh, refs[i], *o)) ++im.blockCount[PolyIndex(*im.mesh, refs[i])];
        }
        const dtMeshTile* tile = Tile(*im.mesh);
        bool changed = false;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            // Overwrites the flags as a whole. The avoid mark of CalculatePath is not at risk,
            // since it is set after this has run and removed before that call ends.
            unsigned short flags = im.blockCount[i] > 0 ? (kWalk | kBlocked) : kWalk;
            dtPolyRef ref = im.mesh->getPolyRefBase(tile) | static_cast<dtPolyRef>(i);
            unsigned short old = 0;
            im.mesh->getPolyFlags(ref, &old);
            if (old != flags) im.mesh->setPolyFlags(ref, flags), changed = true;
        }
        // Raised only when some polygon really opened or closed, so an obstacle that shifts
        // without changing any does not make the agents plan again.
        if (changed) ++im.blockVersion;
    }
}

// ---------------------------------------------------------------------------------------------

LB_REGISTER(NavMeshAgent)
LB_REGISTER(NavMeshObstacle)

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    NavMeshWorld::Of(engine()).Add(*this);
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = {};
    // Kept when the agent is disabled and reused here; `placed` tells whether its contents count.
    if (!state_.p) state_.p = new AgentState;
    state_.p->placed = false;
    // placed now when there is a mesh, otherwise at the first step after the bake
    if (NavMeshWorld::Of(engine()).hasMesh()) Place(transform().position(), true);
}

void NavMeshAgent::OnDisable() {
    NavMeshWorld::Of(engine()).Remove(*this);
    hasPath_ = false;
    velocity_ = {};
    if (state_.p) state_.p->placed = false;
}

// Snaps the agent to the mesh near `position` and needs `state_.p` to exist. The corridor shrinks
// to one polygon, so a caller that wants to keep a route must call Plan afterwards.
bool NavMeshAgent::Place(Vector3 position, bool report) {
    NavMeshWorld& w = NavMeshWorld::Of(engine());
    AgentState& s = *state_.p;
    s.placed = false;
    if (!w.hasMesh()) return false;
    Impl& im = w.impl();
    Vector3 onMesh;
    dtPolyRef ref = Nearest(im, position, kPlaceExtents, -1, onMesh);
    if (!ref) {
        if (report)
            engine().log().Error("Failed to place NavMeshAgent \"" + object().Path() + "\" on the navigation mesh near " +
                                 ToString(position));
        return false;
    }
    s.corridor.reset(ref, F(onMesh));
    s.placed = true;
    s.meshVersion = im.meshVersion;
    if (updatePosition) transform().SetPosition(onMesh + Vector3{0, baseOffset, 0});
    // Taken after the move, so that Step does not mistake this change for one made by a script.
    syncedVersion_ = transform().version();
    return true;
}

bool NavMeshAgent::Usable(const char* operation) const {
    if (!isActiveAndEnabled()) {
        engine().log().Error(std::string("\"") + operation + "\" can only be called on an active agent that has been placed on a NavMesh: \"" +
                             object().Path() + "\"");
        return false;
    }
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!Usable("SetDestination")) return false;
    AgentState& s = *state_.p;
    NavMeshWorld& w = NavMeshWorld::Of(engine());
    // A bake since the last placement makes the corridor's references worthless, so the agent is
    // placed again first.
    if (!s.placed || s.meshVersion != w.impl().meshVersion) Place(transform().position(), true);
    if (!s.placed) return false;
    // Stored before Plan, which reads its target from here.
    destination_ = target;
    w.RefreshObstacles();
    if (!Plan()) {
        engine().log().Warning("NavMeshAgent \"" + object().Path() + "\": destination " + ToString(target) +
                               " is off every navigation mesh");
        return false;
    }
    return true;
}

// Plans from the corridor's position to `destination_`, so the agent must be placed. Velocity is
// left alone, and an agent that replans on the move keeps its speed. On failure the path is
// dropped and the corridor left as it was.
bool NavMeshAgent::Plan() {
    AgentState& s = *state_.p;
    Impl& im = NavMeshWorld::Of(engine()).impl();
    dtPolyRef path[kMaxPath];
    int n = 0;
    Vector3 end;
    Vector3 pos = V(s.corridor.getPos());
    NavMeshPathStatus st = FindPath(im, s.corridor.getFirstPoly(), pos, destination_, path, n, end);
    // Lets Step notice when polygons have opened or closed since this plan.
    plannedWith_ = im.blockVersion;
    if (st == NavMeshPathStatus::PathInvalid) {
        hasPath_ = false;
        status_ = st;
        return false;
    }
    s.corridor.setCorridor(F(end), path, n);
    status_ = st;
    // A partial route counts as a path too: the agent walks as far as it leads, and `status_`
    // tells the difference.
    hasPath_ = true;
    return true;
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (!Usable("isStopped")) return;
    // The route is kept, so clearing the flag lets the agent carry on to the same destination.
    stopped_ = stopped;
    if (stopped) velocity_ = {};
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = {};
    // Shrinks the corridor to the polygon the agent stands on, so nothing of the old route
    // remains.
    if (state_.p && state_.p->placed) state_.p->corridor.reset(state_.p->corridor.getFirstPoly(), state_.p->corridor.getPos());
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!state_.p) state_.p = new AgentState;
    hasPath_ = false;
    velocity_ = {};
    // An inactive agent only has its transform moved; OnEnable puts it on the mesh later if there
    // is one by then.
    if (!isActiveAndEnabled()) {
        transform().SetPosition(position);
        return false;
    }
    return Place(position, true);
}

bool NavMeshAgent::isOnNavMesh() const { return isActiveAndEnabled() && state_.p && state_.p->placed; }

Vector3 NavMeshAgent::nextPosition() const {
    // This is the point on the mesh, without `baseOffset`, which is added only when the transform
    // is written.
    return state_.p && state_.p->placed ? V(state_.p->corridor.getPos()) : transform().position();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || !state_.p) return 0;
    AgentState& s = *state_.p;
    Impl& im = NavMeshWorld::Of(engine()).impl();
    if (!im.query) return 0;
    float corners[3 * 16];
    unsigned char flags[16];
    dtPolyRef refs[16];
    int n = s.corridor.findCorners(corners, flags, refs, 16, im.query.get(), &im.filter);
    Vector3 at = V(s.corridor.getPos());
    float d = 0;
    for (int i = 0; i < n; ++i) {
        Vector3 c = V(corners + 3 * i);
        d += Vector3::Distance(at, c);
        at = c;
    }
    // Beyond 16 corners the rest is taken as a straight line, so a very winding route reads
    // shorter than it is. If the sixteenth corner is already the target, this adds zero.
    if (n == 16) d += Vector3::Distance(at, V(s.corridor.getTarget()));
    return d;
}

// One frame of movement: make sure of the placement, replan if needed, steer towards the next
// corner, move along the mesh, then write the transform.
void NavMeshAgent::Step(float dt) {
    AgentState& s = *state_.p;
    NavMeshWorld& w = NavMeshWorld::Of(engine());
    Impl& im = w.impl();
    if (!w.hasMesh()) return;
    if (s.placed && s.meshVersion != im.meshVersion) s.placed = false;
    if (!s.placed) {
        Place(transform().position(), true);
        if (!s.placed) return;
    } else if (transform().version() != syncedVersion_) {
        // moved by a script: take up from there
        bool had = hasPath_;
        // Placing discards the route, so an agent that had one plans again to the same destination
        // from its new spot.
        Place(transform().position(), true);
        if (had && s.placed) Plan();
        if (!s.placed) return;
    }
    if (hasPath_ && plannedWith_ != im.blockVersion) Plan();
    // With a dt of zero, as in a pause, the velocity is kept so that motion resumes at the same
    // speed; stopping or having no path clears it.
    if (!hasPath_ || stopped_ || dt <= 0) {
        if (stopped_ || !hasPath_) velocity_ = {};
        return;
    }
    float corners[3 * 4];
    unsigned char flags[4];
    dtPolyRef refs[4];
    // Only the first two corners are used below: the one to head for and the one after it.
    int n = s.corridor.findCorners(corners, flags, refs, 4, im.query.get(), &im.filter);
    Vector3 pos = V(s.corridor.getPos());
    float left = remainingDistance();
    // The floor keeps a stopping distance of zero from demanding an exact hit.
    float arrive = std::max(stoppingDistance, 0.001f);
    if (n == 0 || left <= arrive) {
        velocity_ = {};
        return;
    }
    Vector3 next = V(corners);
    Vector3 dir = (next - pos).Normalized();
    float desired = speed;
    // The highest speed from which the agent can still stop in time, sqrt(2 * a * d). With an
    // acceleration of 8 and 1 unit left it is 4.
    if (autoBraking && acceleration > 0) desired = std::min(desired, std::sqrt(2 * acceleration * std::max(0.0f, left - stoppingDistance)));
    Vector3 want = dir * desired;
    Vector3 dv = want - velocity_;
    float maxDv = acceleration * dt;
    // Limits the change of velocity, so turning takes time as well as speeding up. At 8 with a dt
    // of 0.025 it may change by 0.2 in a frame.
    if (dv.Magnitude() > maxDv) dv = dv.Normalized() * maxDv;
    velocity_ += dv;
    float stepLen = velocity_.Magnitude() * dt;
    float toEnd = left - stoppingDistance;
    // Keeps the step from running past the stopping distance.
    if (stepLen > toEnd) stepLen = std::max(0.0f, toEnd);
    Vector3 move = velocity_.Normalized() * stepLen;
    // do not cut past the next corner
    float toCorner = Vector3::Distance(pos, next);
    // The step bends round the corner. If it is 0.5 long and the corner 0.2 away, 0.2 goes to the
    // corner and 0.3 along the next leg, at most to that leg's end.
    if (stepLen > toCorner && n > 1) {
        Vector3 rest = V(corners + 3) - next;
        move = (next - pos) + rest.Normalized() * std::min(stepLen - toCorner, rest.Magnitude());
    }
    // Read before the move changes the corridor; the fallback below needs the polygon the agent
    // came from.
    const dtPolyRef from = s.corridor.getFirstPoly();
    const Vector3 aim = pos + move;
    s.corridor.movePosition(F(aim), im.query.get(), &im.filter);
    Vector3 np = V(s.corridor.getPos());
    // For a step of 0.1, a result more than 0.11 from the aim is rejected.
    if (Flat(np, aim) > Flat(pos, aim) + 0.01f) {
        // A short step that runs along the shared side of two long thin polygons can come back
        // from the surface walk as a wall corner metres away. No step may take the agent farther
        // from where it meant to go than standing still: it steps onto the mesh at that point
        // (or stays) and plans from there.
        Vector3 at;
        dtPolyRef ref = Nearest(im, aim, kNearExtents, im.component[PolyIndex(*im.mesh, from)], at);
        // The point found must lie within 0.05 of the aim, seen from above; otherwise the agent
        // stays where it was for this frame.
        if (!ref || Flat(at, aim) > 0.05f) ref = from, at = pos;
        s.corridor.reset(ref, F(at));
        Plan();
        np = V(s.corridor.getPos());
    }
    if (updatePosition) transform().SetPosition(np + Vector3{0, baseOffset, 0});
    if (updateRotation) {
        Vector3 flat{velocity_.x, 0, velocity_.z};
        // Below a speed of 0.01 the direction means little, so the agent keeps facing as it did.
        if (flat.SqrMagnitude() > 1e-4f)
            transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), Quaternion::LookRotation(flat),
                                                              angularSpeed * dt));
    }
    // Must follow the last write to the transform. Otherwise the next Step would see a script's
    // move, then place and plan again every frame.
    syncedVersion_ = transform().version();
    // Clears the speed in the frame of arrival instead of the next one. The path itself is kept.
    if (remainingDistance() <= arrive) velocity_ = {};
}

// ---------------------------------------------------------------------------------------------

void NavMeshObstacle::OnEnable() { NavMeshWorld::Of(engine()).Add(*this); }
// Removing marks the obstacles dirty, so the polygons it closed open again at the next refresh
// unless another obstacle still covers them.
void NavMeshObstacle::OnDisable() { NavMeshWorld::Of(engine()).Remove(*this); }

}  // namespace lb
