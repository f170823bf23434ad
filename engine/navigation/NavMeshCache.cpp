/*
 * Stores a built Detour mesh tile in a file named after a 64-bit key, and gives it back only after
 * checking it. Encode writes a 40-byte header before the tile; Decode checks that header, then the
 * checksum, then hands the tile to ValidTile. That last step is needed because a matching checksum
 * proves only that the bytes are unchanged, not that their counts and indices stay within the
 * arrays. Read and Write add the file handling around this. A refused tile comes back as an empty
 * optional with the reason in `why`.
 */
#include "engine/navigation/NavMeshCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Assets.h"

namespace lb::navcache {

namespace {

constexpr char kMagic[8] = {'L', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
// Magic at 0, version at 8, a zero word at 12, key at 16, tile size at 24, checksum at 32, tile
// from 40. Decode reads at these fixed offsets, so they must change together with the order of
// writes in Encode.
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 8 + 8 + 8;
// A house-sized tile is a few hundred kilobytes; the counts of a real tile are far below these.
constexpr size_t kMaxTileBytes = 64u << 20;
constexpr int kMaxCount = 1 << 22;
// Far beyond any level (the bake refuses extents over a thousand units).
constexpr float kMaxCoordinate = 1e5f;
// A detail triangle's edge flags: two bits per edge, the low one marks the polygon's border.
constexpr unsigned char kAnyBorderEdge = DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;

uint64_t Fnv(const unsigned char* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
T Get(std::string_view bytes, size_t at) {
    T v;
    // Copied because the offset need not be aligned for T. Nothing is checked here: the caller
    // must know that the bytes reach at + sizeof(T).
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// Rounds up to a multiple of four: 13 becomes 16, 12 stays 12.
int64_t Align4(int64_t n) { return (n + 3) & ~int64_t{3}; }

bool Finite(const float* f, int64_t n) {
    for (int64_t i = 0; i < n; ++i)
        if (!std::isfinite(f[i])) return false;
    return true;
}

}  // namespace

std::string FileName(uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return name;
}

std::string Encode(uint64_t key, const std::vector<unsigned char>& tile) {
    std::string out(kMagic, sizeof kMagic);
    Put<uint32_t>(out, kVersion);
    // Fills the gap after the version, so that the key starts at 16.
    Put<uint32_t>(out, 0);
    Put<uint64_t>(out, key);
    Put<uint64_t>(out, tile.size());
    Put<uint64_t>(out, Fnv(tile.data(), tile.size()));
    out.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    return out;
}

std::optional<std::vector<unsigned char>> Decode(std::string_view bytes, uint64_t key, std::string& why) {
    // The length check comes first: the reads below reach up to byte 40, and the subtraction in
    // the size check would wrap for a shorter file.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        why = "not a navigation cache file";
        return std::nullopt;
    }
    if (Get<uint32_t>(bytes, 8) != kVersion) {
        why = "written by another version of the game";
        return std::nullopt;
    }
    // The key is in the file name too, but a file that was renamed or copied is caught only here.
    if (Get<uint64_t>(bytes, 16) != key) {
        why = "made for other level geometry";
        return std::nullopt;
    }
    const uint64_t size = Get<uint64_t>(bytes, 24);
    if (size != bytes.size() - kHeaderBytes) {
        why = "cut short or padded";
        return std::nullopt;
    }
    std::vector<unsigned char> tile(bytes.begin() + kHeaderBytes, bytes.end());
    if (Fnv(tile.data(), tile.size()) != Get<uint64_t>(bytes, 32)) {
        why = "changed since it was written";
        return std::nullopt;
    }
    if (!ValidTile(tile.data(), tile.size(), why)) return std::nullopt;
    return tile;
}

bool ValidTile(const unsigned char* data, size_t size, std::string& why) {
    auto bad = [&](const char* reason) {
        why = std::string("malformed mesh tile: ") + reason;
        return false;
    };
    // Must precede the look at the header, which would otherwise read past a short buffer.
    if (size < sizeof(dtMeshHeader) || size > kMaxTileBytes) return bad("size");
    // Detour reads the arrays in place, so check a copy that is aligned for them.
    std::vector<uint32_t> aligned((size + 3) / 4);
    std::memcpy(aligned.data(), data, size);
    const auto* base = reinterpret_cast<const unsigned char*>(aligned.data());
    const auto* h = reinterpret_cast<const dtMeshHeader*>(base);
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) return bad("magic or version");
    if (h->x != 0 || h->y != 0 || h->layer != 0) return bad("not a single tile");
    const int counts[] = {h->polyCount, h->vertCount, h->maxLinkCount, h->detailMeshCount,
                          h->detailVertCount, h->detailTriCount, h->bvNodeCount, h->offMeshConCount};
    // Bounding the counts first keeps the doubling of polyCount within an int and the size sums
    // below well within 64 bits.
    for (int c : counts)
        if (c < 0 || c > kMaxCount) return bad("counts");
    // A single walkable-surface tile: polygons, their links and detail meshes, no off-mesh links.
    if (h->polyCount < 1 || h->vertCount < 3 || h->maxLinkCount < 1 || h->detailMeshCount != h->polyCount ||
        h->offMeshConCount != 0 || h->offMeshBase != h->polyCount)
        return bad("counts");
    // A binary tree with one leaf per polygon has 2n - 1 nodes, so 2n leaves room. Zero means the
    // tile carries no tree.
    if (h->bvNodeCount != 0 && h->bvNodeCount > 2 * h->polyCount) return bad("bounding-volume tree size");
    const float nums[] = {h->walkableHeight, h->walkableRadius, h->walkableClimb, h->bvQuantFactor};
    if (!Finite(nums, 4) || !Finite(h->bmin, 3) || !Finite(h->bmax, 3)) return bad("numbers");
    // The level must have some extent in x and z, but may be perfectly flat in y.
    if (!(h->bvQuantFactor > 0) || !(h->bmax[0] > h->bmin[0]) || !(h->bmax[2] > h->bmin[2]) || !(h->bmax[1] >= h->bmin[1]))
        return bad("bounds");
    for (int k = 0; k < 3; ++k)
        if (!((h->bmax[k] - h->bmin[k]) * h->bvQuantFactor < 65535.0f) || std::fabs(h->bmin[k]) > kMaxCoordinate ||
            std::fabs(h->bmax[k]) > kMaxCoordinate)
            return bad("bounds");

    // The layout Detour expects: each array after the previous one, each four-byte aligned.
    int64_t at = Align4(sizeof(dtMeshHeader));
    // Returns where an array starts and moves `at` past it: three vertices take 36 bytes, so the
    // polygons begin 36 after the vertices.
    auto next = [&](int64_t bytes) {
        int64_t start = at;
        at += Align4(bytes);
        return start;
    };
    const int64_t vertsAt = next(int64_t{12} * h->vertCount);
    const int64_t polysAt = next(int64_t{sizeof(dtPoly)} * h->polyCount);
    // Only the space is counted; Detour fills the links itself when the tile is added.
    next(int64_t{sizeof(dtLink)} * h->maxLinkCount);
    const int64_t detailMeshesAt = next(int64_t{sizeof(dtPolyDetail)} * h->detailMeshCount);
    const int64_t detailVertsAt = next(int64_t{12} * h->detailVertCount);
    const int64_t detailTrisAt = next(int64_t{4} * h->detailTriCount);
    const int64_t bvAt = next(int64_t{sizeof(dtBVNode)} * h->bvNodeCount);
    // This equality is what keeps the array pointers below inside the buffer, so it must come
    // before any of them is read.
    if (at != static_cast<int64_t>(size)) return bad("size does not match the counts");

    const auto* verts = reinterpret_cast<const float*>(base + vertsAt);
    const auto* polys = reinterpret_cast<const dtPoly*>(base + polysAt);
    const auto* details = reinterpret_cast<const dtPolyDetail*>(base + detailMeshesAt);
    const auto* detailVerts = reinterpret_cast<const float*>(base + detailVertsAt);
    const auto* detailTris = base + detailTrisAt;
    const auto* bv = reinterpret_cast<const dtBVNode*>(base + bvAt);
    // Detour measures squared distances to the vertices: far outside the tile they overflow, and
    // it then finds no nearest edge at all.
    auto inside = [&](const float* v, int64_t n) {
        for (int64_t i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k) {
                // The margin is one unit plus the tile's extent on that axis: for bounds 0 to 10,
                // values from -11 to 21 pass. NaN fails the negated comparison.
                const float slack = 1.0f + (h->bmax[k] - h->bmin[k]);
                if (!(v[3 * i + k] >= h->bmin[k] - slack && v[3 * i + k] <= h->bmax[k] + slack)) return false;
            }
        return true;
    };
    if (!inside(verts, h->vertCount) || !inside(detailVerts, h->detailVertCount)) return bad("vertices");
    for (int i = 0; i < h->polyCount; ++i) {
        const dtPoly& p = polys[i];
        // The upper limit also keeps the loop below within the fixed-size arrays of dtPoly.
        if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return bad("polygon");
        for (int k = 0; k < p.vertCount; ++k) {
            if (p.verts[k] >= h->vertCount) return bad("polygon vertex");
            const unsigned short nei = p.neis[k];
            // Neighbours are stored as index plus one, with 0 for none: among 5 polygons, 5 means
            // the last one and 6 is refused. Values flagged DT_EXT_LINK are edges towards another
            // tile, not polygon numbers.
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h->polyCount) return bad("polygon neighbour");
        }
        const dtPolyDetail& d = details[i];
        // Added in 64 bits, since a huge 32-bit base could wrap round and seem to fit.
        if (int64_t{d.vertBase} + d.vertCount > h->detailVertCount || int64_t{d.triBase} + d.triCount > h->detailTriCount)
            return bad("detail mesh");
        // Detour's nearest-edge search needs a real triangle with an edge on the polygon's border.
        bool border = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = detailTris + 4 * (int64_t{d.triBase} + t);
            // Indices below p.vertCount mean the polygon's own vertices, the rest its extra detail
            // vertices: with 4 and 2 of them, 0 to 5 are valid.
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= p.vertCount + d.vertCount) return bad("detail triangle");
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return bad("detail triangle");
            border = border || (tri[3] & kAnyBorderEdge) != 0;
        }
        // Also refuses a polygon without detail triangles, as the loop then never sets border.
        if (!border) return bad("detail mesh without a border");
    }
    for (int i = 0; i < h->bvNodeCount; ++i) {
        // A leaf holds a polygon index; an inner node holds, negated, how many nodes to skip when
        // its box is missed. The skip may reach the end of the array but not pass it: at node 2 of
        // 5, -3 is accepted and -4 refused.
        const int n = bv[i].i;
        if (n >= 0 ? n >= h->polyCount : n < i - h->bvNodeCount) return bad("bounding-volume tree");
    }
    return true;
}

std::optional<std::vector<unsigned char>> Read(const std::filesystem::path& folder, uint64_t key, std::string& why) {
    const std::filesystem::path file = folder / FileName(key);
    std::string bytes;
    if (!ReadSmallFile(file, kMaxTileBytes + kHeaderBytes, bytes, why)) {
        std::error_code ec;
        // A file that does not exist is the ordinary first run, so the reason is left empty and
        // the caller can tell it from a file that could not be used.
        if (!std::filesystem::exists(file, ec)) why.clear();
        return std::nullopt;
    }
    return Decode(bytes, key, why);
}

bool Write(const std::filesystem::path& folder, uint64_t key, const std::vector<unsigned char>& tile) {
    std::error_code ec;
    // The error is not looked at here: if the folder cannot be made, mkstemp fails just below.
    std::filesystem::create_directories(folder, ec);
    const std::string bytes = Encode(key, tile);
    const std::filesystem::path file = folder / FileName(key);
    // The temporary file lies in the same folder so that rename can replace the target in one
    // step: a reader sees the old file or the complete new one. mkstemp makes the name unique, so
    // two writers do not share a file.
    std::string tmp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    // mkstemp creates the file readable by its owner only; this lets other users read the cache.
    bool ok = ::fchmod(fd, 0644) == 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // close stands first so that it runs even after a failed write; its own failure counts too, as
    // it can report a late write error.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), file.c_str()) == 0;
    // After a failure, the rename's included, the temporary file must not stay behind.
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace lb::navcache
