/*
 * Turns the bytes of a binary glTF file into a SkinnedModel and poses that model's mesh on the
 * CPU. Reading goes in one pass: the node tree gives the joints, the joints give the numbering for
 * vertex weights and the paths for animation curves, and each clip is resampled into linear keys.
 * Data is mirrored into the engine's axes as it is stored, and a failure inside the reader travels
 * as a thrown Fail until FromGlb turns it into a null result and a message. The renderer keeps a
 * private copy of one part's mesh and rewrites it from the shared model's rest mesh and the bones'
 * current placements.
 */
#include "engine/render/GltfSkin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "engine/render/TinyGltfConfig.h"

namespace lb {

// ------------------------------------------------------------------ affine transforms

Affine Affine::TRS(Vector3 position, Quaternion q, Vector3 s) {
    // The rotation terms hold for a unit quaternion; a longer or shorter one would bring in scale
    // and skew of its own.
    Affine a;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x,
                wy = q.w * q.y, wz = q.w * q.z;
    const float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    const float sc[3] = {s.x, s.y, s.z};
    // Scaling the columns, not the rows, puts the scale before the rotation: a point is scaled
    // along its own axes, then turned, then moved.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * sc[j];
    a.t = position;
    return a;
}

// The right-hand side acts first: (a * b).Point(p) equals a.Point(b.Point(p)). That is why the
// offset of the product is o.t carried through this transform.
Affine Affine::operator*(const Affine& o) const {
    Affine a;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    a.t = Point(o.t);
    return a;
}

// Leaves out the offset, so it suits normals and differences between points; Point adds the offset
// on top.
Vector3 Affine::Direction(Vector3 d) const {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

Vector3 Affine::Point(Vector3 p) const { return Direction(p) + t; }

// Divides the cofactors by the determinant. On false, `out` has not been touched.
bool Affine::Inverse(Affine& out) const {
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Written as a negated comparison so that a NaN determinant is refused too. A uniform scale of
    // 0.01 gives 0.000001 and passes; 0.00001 gives 1e-15 and is refused.
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float k = 1.0f / det;
    // `out` must not be this same object: the entries of m are still being read while those of out
    // are written.
    out.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
    out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
    out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
    out.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
    out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
    out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
    out.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
    out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
    out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
    // Undoing p' = M p + t gives p = M⁻¹ p' - M⁻¹ t, so the new offset is the old one turned by
    // the inverse and negated. It uses out.m, which must be complete by now.
    out.t = out.Direction(t) * -1.0f;
    return true;
}

namespace {

// ------------------------------------------------------------------ reading the file

// The file's x axis flips: the engine is left-handed.
Vector3 Mirror(Vector3 v) { return {-v.x, v.y, v.z}; }
// Under a flip of x a turn about x keeps its sense while turns about y and z reverse: 90 degrees
// about y becomes -90.
Quaternion Mirror(Quaternion q) { return Quaternion{q.x, -q.y, -q.z, q.w}.Normalized(); }
// Flips x on the way in and again on the way out. Entries with exactly one index of 0 change sign,
// while m[0][0] is negated twice and stays. As the flip is its own inverse, a mirrored inverse
// matrix is still the inverse of the mirrored matrix.
Affine Mirror(const Affine& a) {
    Affine b = a;
    const float s[3] = {-1, 1, 1};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b.m[i][j] = s[i] * s[j] * a.m[i][j];
    b.t = Mirror(a.t);
    return b;
}

// Thrown for a file that cannot be used. The text is worded to follow the quoted model name, as in
// "hero" has no skinned mesh, so it starts with a verb or with the name of the faulty data.
struct Fail {
    std::string why;
};

// Every element of an accessor as floats (normalised integers scaled to 0..1, plain ones as
// they are), after checking that it lies inside its buffer.
std::vector<float> ReadAccessor(const tinygltf::Model& m, int index, int components, const char* what) {
    // A missing attribute or index arrives here as -1, so the sign is tested before the cast to
    // size_t.
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) throw Fail{std::string(what) + " has no data"};
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    if (a.sparse.isSparse) throw Fail{std::string(what) + " is sparse, which is not read"};
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (have != components) throw Fail{std::string(what) + " has " + std::to_string(have) + " components, not " + std::to_string(components)};
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size <= 0 || a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
        throw Fail{std::string(what) + " has no usable buffer view"};
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size()) throw Fail{std::string(what) + " names a missing buffer"};
    const std::vector<unsigned char>& buf = m.buffers[static_cast<size_t>(v.buffer)].data;
    const size_t element = static_cast<size_t>(size) * static_cast<size_t>(components);
    // A stride of zero means the elements are packed without gaps; otherwise it is the distance
    // between the starts of two neighbours, as in interleaved vertex data.
    const size_t stride = v.byteStride ? v.byteStride : element;
    const size_t start = v.byteOffset + a.byteOffset;
    // Bounds the count before it is multiplied by the stride below and used to reserve memory.
    if (a.count > buf.size()) throw Fail{std::string(what) + " reaches past the end of its buffer"};
    // The last element needs its own bytes, not a whole stride. Ten packed float triples end at 12
    // * 9 + 12 = 120, so a view of 120 bytes is just enough. An empty accessor skips this test
    // because count - 1 would wrap round.
    if (a.count > 0 && (stride < element || start > buf.size() || v.byteOffset + v.byteLength > buf.size() ||
                        a.byteOffset + stride * (a.count - 1) + element > v.byteLength))
        throw Fail{std::string(what) + " reaches past the end of its buffer"};
    std::vector<float> out;
    out.reserve(a.count * static_cast<size_t>(components));
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = buf.data() + start + i * stride;
        for (int c = 0; c < components; ++c, p += size) {
            float f = 0;
            switch (a.componentType) {
                // Copied rather than read through a cast pointer, as nothing ensures that p is
                // aligned for the wider types.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = *p / (a.normalized ? 255.0f : 1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t u;
                    std::memcpy(&u, p, 2);
                    f = u / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, p, 4);
                    f = static_cast<float>(u);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_BYTE: f = std::max(static_cast<int8_t>(*p) / (a.normalized ? 127.0f : 1.0f), -1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t s;
                    std::memcpy(&s, p, 2);
                    // The signed range has one more step below zero than above: -32768 / 32767
                    // falls just under -1 and is brought back to it.
                    f = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
                    break;
                }
                default: throw Fail{std::string(what) + " has an unknown component type"};
            }
            // With NaN and infinity stopped here, the range tests and sorted searches done later
            // on these floats can rely on ordinary comparisons.
            if (!std::isfinite(f)) throw Fail{std::string(what) + " holds a value that is not a number"};
            out.push_back(f);
        }
    }
    return out;
}

// Kept as separate parts rather than a matrix, because joints are stored and animated as position,
// rotation and scale.
struct NodeTRS {
    Vector3 t{};
    Quaternion r{};
    Vector3 s{1, 1, 1};
};

// A node's own placement, in the file's axes.
NodeTRS Local(const tinygltf::Node& n) {
    NodeTRS x;
    // A full matrix takes precedence: when there is one, the separate translation, rotation and
    // scale are not looked at.
    if (n.matrix.size() == 16) {
        const auto& c = n.matrix;  // column-major
        x.t = {static_cast<float>(c[12]), static_cast<float>(c[13]), static_cast<float>(c[14])};
        Vector3 col[3];
        for (int i = 0; i < 3; ++i) {
            col[i] = {static_cast<float>(c[i * 4]), static_cast<float>(c[i * 4 + 1]), static_cast<float>(c[i * 4 + 2])};
            const float len = col[i].Magnitude();
            (i == 0 ? x.s.x : i == 1 ? x.s.y : x.s.z) = len;
            // The column's length is that axis's scale, and what is left after dividing is pure
            // rotation. A column of almost no length stays as it is, which avoids a division by
            // zero.
            if (len > 1e-8f) col[i] = col[i] * (1.0f / len);
        }
        // rotation from the normalised columns
        const float m00 = col[0].x, m11 = col[1].y, m22 = col[2].z;
        const float tr = m00 + m11 + m22;
        Quaternion q;
        // Each branch divides by four times one quaternion component, so the choice falls on one
        // that is well away from zero. The trace serves when it is positive; otherwise the largest
        // diagonal entry decides.
        if (tr > 0) {
            const float s = std::sqrt(tr + 1) * 2;
            q = {(col[1].z - col[2].y) / s, (col[2].x - col[0].z) / s, (col[0].y - col[1].x) / s, s / 4};
        } else if (m00 > m11 && m00 > m22) {
            const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
            q = {s / 4, (col[1].x + col[0].y) / s, (col[2].x + col[0].z) / s, (col[1].z - col[2].y) / s};
        } else if (m11 > m22) {
            // Half a turn about y has the diagonal -1, 1, -1 and a trace of -1, so it lands here:
            // s = sqrt(1 + 1 + 1 + 1) * 2 = 4, which gives y = 1 and zero for the rest.
            const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
            q = {(col[1].x + col[0].y) / s, s / 4, (col[2].y + col[1].z) / s, (col[2].x - col[0].z) / s};
        } else {
            const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
            q = {(col[2].x + col[0].z) / s, (col[2].y + col[1].z) / s, s / 4, (col[0].y - col[1].x) / s};
        }
        x.r = q.Normalized();
        return x;
    }
    if (n.translation.size() == 3)
        x.t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]), static_cast<float>(n.translation[2])};
    if (n.rotation.size() == 4)
        x.r = Quaternion{static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]),
                         static_cast<float>(n.rotation[3])}
                  .Normalized();
    if (n.scale.size() == 3) x.s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    return x;
}

// Euler angles of `q` as close as may be to `previous`: either of the two triples that give the
// same turn, each angle moved by whole turns, so that linear keys between them never spin the
// long way round.
Vector3 EulerNear(Quaternion q, Vector3 previous) {
    const Vector3 e = q.EulerAngles();
    // Adds the number of whole turns that brings a closest to p: for a = -170 and p = 180 the
    // quotient 350 / 360 rounds to 1, giving 190.
    auto near = [](float a, float p) { return a + 360.0f * std::round((p - a) / 360.0f); };
    Vector3 best{};
    float bestCost = 1e30f;
    // The cost is the sum of the three angle changes. On a tie the first triple, the one
    // EulerAngles gave, is kept.
    for (Vector3 c : {e, Vector3{180.0f - e.x, e.y + 180.0f, e.z + 180.0f}}) {
        const Vector3 n{near(c.x, previous.x), near(c.y, previous.y), near(c.z, previous.z)};
        const float cost = std::fabs(n.x - previous.x) + std::fabs(n.y - previous.y) + std::fabs(n.z - previous.z);
        if (cost < bestCost) bestCost = cost, best = n;
    }
    return best;
}

// Degrees an Euler angle may move between two resampled keys.
constexpr float kMaxKeyStep = 20;
// Keys per animation before the extra ones near quarter turns: minutes of a full skeleton.
constexpr size_t kMaxSampledKeys = 200000;

// One joint's translation or rotation track, still in the file's axes. An empty `times` means that
// the clip does not drive it, which callers must check before sampling.
struct Channel {
    std::vector<float> times;
    std::vector<float> values;  // 3 or 4 per key (the values of a cubic spline's keys only)
    bool step = false;
};

// Value of a track at time t. `at` fetches the key with a given index and `mix` blends two
// neighbours, so the same search serves positions and rotations.
template <class T>
T SampleChannel(const Channel& c, float t, const std::function<T(size_t)>& at, const std::function<T(T, T, float)>& mix) {
    const auto& ts = c.times;
    // Outside its keys a track holds its first or last value. These two returns also ensure that
    // the search below finds a later key and that there is one before it.
    if (t <= ts.front()) return at(0);
    if (t >= ts.back()) return at(ts.size() - 1);
    // Finds the first key strictly later than t. Where several keys share a time, `lo` is the last
    // of them, so a jump written as two keys at one time takes effect at that time.
    const size_t hi = static_cast<size_t>(std::upper_bound(ts.begin(), ts.end(), t) - ts.begin());
    const size_t lo = hi - 1;
    if (c.step) return at(lo);
    const float span = ts[hi] - ts[lo];
    return mix(at(lo), at(hi), span > 0 ? (t - ts[lo]) / span : 0.0f);
}

// Throws Fail on the first thing it cannot use, so a model that is returned has been read to the
// end. `name` goes into the model and into the names of its meshes.
std::shared_ptr<const SkinnedModel> Read(const std::string& name, std::string_view bytes) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    // The reader wants a file system for images beside the file; there are none.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string&, void*) { return false; };
    fs.ExpandFilePath = [](const std::string& p, void*) { return p; };
    fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* e, const std::string& p, void*) {
        if (e) *e = "refers to the outside file \"" + p + "\"";
        return false;
    };
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
    loader.SetFsCallbacks(fs);
    // Checked before the loader runs, so that some other kind of file gets a plain message. The
    // length test comes first, ahead of looking at the leading four bytes.
    if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF") throw Fail{"is not a glTF binary"};
    if (!loader.LoadBinaryFromMemory(&m, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size())))
        throw Fail{err.empty() ? "cannot be read" : err};

    // The node with both a mesh and a skin.
    int meshNode = -1;
    // The first such node in file order is the one used; further skinned meshes are left out.
    for (size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].mesh >= 0 && m.nodes[i].skin >= 0) {
            meshNode = static_cast<int>(i);
            break;
        }
    if (meshNode < 0) throw Fail{"has no skinned mesh"};
    const tinygltf::Node& mn = m.nodes[static_cast<size_t>(meshNode)];
    if (static_cast<size_t>(mn.skin) >= m.skins.size() || static_cast<size_t>(mn.mesh) >= m.meshes.size())
        throw Fail{"names a missing skin or mesh"};
    const tinygltf::Skin& skin = m.skins[static_cast<size_t>(mn.skin)];
    if (skin.joints.empty()) throw Fail{"has a skin without joints"};
    // Joint numbers are stored per vertex as uint16_t, and this limit keeps them well inside that
    // range.
    if (skin.joints.size() > 1024) throw Fail{"has more joints than a model may have"};

    std::vector<int> parentOf(m.nodes.size(), -1);
    for (size_t i = 0; i < m.nodes.size(); ++i)
        for (int c : m.nodes[i].children) {
            // Allows a node one parent at most and refuses a node that is its own child. A longer
            // loop, such as two nodes that are each other's child, still passes here and is caught
            // by the counters in the two walks below.
            if (c < 0 || static_cast<size_t>(c) >= m.nodes.size() || parentOf[static_cast<size_t>(c)] >= 0 || c == static_cast<int>(i))
                throw Fail{"has a broken node hierarchy"};
            parentOf[static_cast<size_t>(c)] = static_cast<int>(i);
        }
    std::map<int, int> jointOfNode;  // file node to the skin's joint index
    for (size_t j = 0; j < skin.joints.size(); ++j) {
        const int n = skin.joints[j];
        if (n < 0 || static_cast<size_t>(n) >= m.nodes.size() || jointOfNode.count(n)) throw Fail{"has a skin with a bad joint"};
        jointOfNode[n] = static_cast<int>(j);
    }

    auto model = std::make_shared<SkinnedModel>();
    model->name = name;
    // Joints in the file's order; their parent joints and the placement of the nodes above the
    // top joints, folded into those joints' rest placement.
    const size_t jn = skin.joints.size();
    std::vector<int> fileParent(jn, -1);
    std::vector<NodeTRS> rest(jn);
    for (size_t j = 0; j < jn; ++j) {
        const int node = skin.joints[j];
        // Starts from the joint's own placement and climbs through plain nodes until it meets
        // another joint or the top.
        rest[j] = Local(m.nodes[static_cast<size_t>(node)]);
        int up = parentOf[static_cast<size_t>(node)];
        size_t guard = 0;
        while (up >= 0 && !jointOfNode.count(up)) {
            if (++guard > m.nodes.size()) throw Fail{"has a broken node hierarchy"};
            const NodeTRS a = Local(m.nodes[static_cast<size_t>(up)]);
            // Each ancestor is applied outside what has been gathered so far, so the climb must go
            // from the joint upwards. With no rotation, a parent at height 1 with scale 0.01 takes
            // a joint at height 50 to 1 + 0.5 = 1.5.
            rest[j].t = a.t + a.r * Vector3::Scale(a.s, rest[j].t);
            rest[j].r = (a.r * rest[j].r).Normalized();
            rest[j].s = Vector3::Scale(a.s, rest[j].s);
            up = parentOf[static_cast<size_t>(up)];
        }
        fileParent[j] = up >= 0 ? jointOfNode[up] : -1;
    }
    // Parents before children: the order the skinning and the paths are worked out in.
    std::vector<int> order, newIndex(jn, -1);
    // Places a joint after its parent by visiting the parent first. If joint 0 is the child of
    // joint 1, `order` becomes 1, 0 and `newIndex` becomes 1, 0: `order` leads from new to file
    // numbers, `newIndex` the other way. The depth limit ends a loop of joints.
    std::function<void(int, int)> visit = [&](int j, int depth) {
        if (depth > static_cast<int>(jn)) throw Fail{"has a broken node hierarchy"};
        if (newIndex[static_cast<size_t>(j)] >= 0) return;
        if (fileParent[static_cast<size_t>(j)] >= 0) visit(fileParent[static_cast<size_t>(j)], depth + 1);
        newIndex[static_cast<size_t>(j)] = static_cast<int>(order.size());
        order.push_back(j);
    };
    for (size_t j = 0; j < jn; ++j) visit(static_cast<int>(j), 0);

    std::vector<float> ibm;
    if (skin.inverseBindMatrices >= 0) {
        ibm = ReadAccessor(m, skin.inverseBindMatrices, 16, "the inverse bind matrices");
        if (ibm.size() < jn * 16) throw Fail{"has fewer inverse bind matrices than joints"};
    }
    // Runs parents first, so the parent's path is already in model->joints when a child's path is
    // built from it.
    for (int j : order) {
        SkinJoint sj;
        const tinygltf::Node& node = m.nodes[static_cast<size_t>(skin.joints[static_cast<size_t>(j)])];
        sj.name = node.name.empty() ? "Joint" + std::to_string(j) : node.name;
        // A slash separates the levels of a path, so one inside a name would make the path
        // ambiguous.
        if (sj.name.find('/') != std::string::npos) throw Fail{"has a joint named \"" + sj.name + "\" with a slash"};
        sj.parent = fileParent[static_cast<size_t>(j)] >= 0 ? newIndex[static_cast<size_t>(fileParent[static_cast<size_t>(j)])] : -1;
        sj.path = sj.parent >= 0 ? model->joints[static_cast<size_t>(sj.parent)].path + "/" + sj.name : sj.name;
        const NodeTRS& r = rest[static_cast<size_t>(j)];
        sj.restPosition = Mirror(r.t);
        sj.restRotation = Mirror(r.r);
        sj.restScale = r.s;
        // The matrices are stored in the file's joint order, hence the index j and not the new
        // one. A file without them leaves inverseBind at its default.
        if (!ibm.empty()) {
            const float* c = &ibm[static_cast<size_t>(j) * 16];  // column-major
            Affine a;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) a.m[row][col] = c[col * 4 + row];
            a.t = {c[12], c[13], c[14]};
            sj.inverseBind = Mirror(a);
        }
        model->joints.push_back(std::move(sj));
    }
    // Animation curves name their joint by path alone, so two joints with one path could not be
    // told apart. Equal names under different parents are allowed.
    for (size_t a = 0; a < model->joints.size(); ++a)
        for (size_t b = a + 1; b < model->joints.size(); ++b)
            if (model->joints[a].path == model->joints[b].path) throw Fail{"has two joints at \"" + model->joints[a].path + "\""};

    // One part per triangle primitive.
    for (const tinygltf::Primitive& p : m.meshes[static_cast<size_t>(mn.mesh)].primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;
        auto attr = [&](const char* key) {
            auto it = p.attributes.find(key);
            return it == p.attributes.end() ? -1 : it->second;
        };
        if (attr("POSITION") < 0 || attr("JOINTS_0") < 0 || attr("WEIGHTS_0") < 0)
            throw Fail{"has a part without positions or joint weights"};
        SkinnedPart part;
        auto mesh = std::make_shared<Mesh>();
        const std::vector<float> pos = ReadAccessor(m, attr("POSITION"), 3, "a part's positions");
        const size_t n = pos.size() / 3;
        for (size_t i = 0; i < n; ++i) mesh->vertices.push_back(Mirror(Vector3{pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]}));
        if (attr("NORMAL") >= 0) {
            const std::vector<float> nrm = ReadAccessor(m, attr("NORMAL"), 3, "a part's normals");
            if (nrm.size() != pos.size()) throw Fail{"has a part with more or fewer normals than positions"};
            for (size_t i = 0; i < n; ++i) mesh->normals.push_back(Mirror(Vector3{nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}));
        }
        if (attr("TEXCOORD_0") >= 0) {
            const std::vector<float> uv = ReadAccessor(m, attr("TEXCOORD_0"), 2, "a part's texture coordinates");
            // Texture coordinates in the wrong number are dropped and the part is kept, whereas a
            // mismatch in normals or weights refuses the file. The second coordinate is turned
            // over: 0.25 is stored as 0.75.
            if (uv.size() / 2 == n)
                for (size_t i = 0; i < n; ++i) mesh->uvs.push_back({uv[i * 2], 1.0f - uv[i * 2 + 1]});
        }
        const std::vector<float> js = ReadAccessor(m, attr("JOINTS_0"), 4, "a part's joints");
        const std::vector<float> ws = ReadAccessor(m, attr("WEIGHTS_0"), 4, "a part's weights");
        if (js.size() != n * 4 || ws.size() != n * 4) throw Fail{"has a part with more or fewer weights than positions"};
        for (size_t i = 0; i < n; ++i) {
            std::array<uint16_t, 4> ji{};
            std::array<float, 4> wi{};
            float sum = 0;
            for (size_t k = 0; k < 4; ++k) {
                const float f = js[i * 4 + k];
                // Must come before the lookup in newIndex, which is not bounds-checked. The file's
                // joint number is then translated to the model's parents-first order, the order in
                // which Skin fills its palette.
                if (f < 0 || f >= static_cast<float>(jn)) throw Fail{"has a vertex bound to a joint the skin does not have"};
                ji[k] = static_cast<uint16_t>(newIndex[static_cast<size_t>(f)]);
                wi[k] = std::max(0.0f, ws[i * 4 + k]);
                sum += wi[k];
            }
            // Scales the weights to add up to 1, since any other sum would pull the vertex towards
            // or away from the origin: 0.5 and 0.25 become about 0.667 and 0.333. Negative weights
            // were already raised to zero.
            if (sum > 1e-6f) {
                for (float& w : wi) w /= sum;
            } else {
                ji = {0, 0, 0, 0};  // unweighted: it goes with the first joint, a top one
                wi = {1, 0, 0, 0};
            }
            part.joints.push_back(ji);
            part.weights.push_back(wi);
        }
        if (p.indices >= 0) {
            const std::vector<float> idx = ReadAccessor(m, p.indices, 1, "a part's triangles");
            for (float f : idx) {
                // Skinning and drawing index the vertices by these numbers, so one past the end
                // refuses the whole file.
                if (f < 0 || f >= static_cast<float>(n)) throw Fail{"has a triangle corner past its vertices"};
                mesh->indices.push_back(static_cast<uint32_t>(f));
            }
        } else {
            for (size_t i = 0; i < n; ++i) mesh->indices.push_back(static_cast<uint32_t>(i));
        }
        // Drops the corners of an unfinished last triangle: 8 indices become 6.
        mesh->indices.resize(mesh->indices.size() / 3 * 3);
        // mirrored, so the corners go round the other way
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
        if (p.material >= 0 && static_cast<size_t>(p.material) < m.materials.size()) {
            const tinygltf::Material& mat = m.materials[static_cast<size_t>(p.material)];
            part.material = mat.name;
            const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4)
                part.color = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])};
        }
        mesh->name = name + "/" + (part.material.empty() ? "Part" + std::to_string(model->parts.size()) : part.material);
        part.mesh = std::move(mesh);
        model->parts.push_back(std::move(part));
    }
    if (model->parts.empty()) throw Fail{"has no triangles"};

    // Animations: every joint gets keys in every clip (its rest where the clip leaves it alone),
    // so a clip that follows another never inherits its pose.
    std::vector<bool> moves(jn, false);  // joints any clip moves: only they get position curves
    // Collected over all clips before any is built, because whether a joint gets a position curve
    // must be the same in every clip.
    for (const tinygltf::Animation& a : m.animations)
        for (const tinygltf::AnimationChannel& c : a.channels)
            if (c.target_path == "translation" && jointOfNode.count(c.target_node)) moves[static_cast<size_t>(jointOfNode[c.target_node])] = true;
    for (const tinygltf::Animation& a : m.animations) {
        std::vector<Channel> translation(jn), rotation(jn);
        float length = 0;
        for (const tinygltf::AnimationChannel& c : a.channels) {
            auto it = jointOfNode.find(c.target_node);
            // Channels for nodes outside the skin and for anything but translation and rotation,
            // scale included, are passed over and do not count towards the clip's length.
            if (it == jointOfNode.end() || (c.target_path != "translation" && c.target_path != "rotation")) continue;
            if (c.sampler < 0 || static_cast<size_t>(c.sampler) >= a.samplers.size()) throw Fail{"has an animation channel without a sampler"};
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(c.sampler)];
            const int comps = c.target_path == "rotation" ? 4 : 3;
            Channel ch;
            ch.times = ReadAccessor(m, s.input, 1, "an animation's times");
            std::vector<float> out = ReadAccessor(m, s.output, comps, "an animation's values");
            const bool cubic = s.interpolation == "CUBICSPLINE";
            ch.step = s.interpolation == "STEP";
            // A cubic key holds three entries: incoming tangent, value, outgoing tangent. The
            // middle one is kept, so for positions key 2 starts at float (2 * 3 + 1) * 3 = 21.
            // Between keys such a track is then blended like a linear one.
            const size_t per = cubic ? 3 : 1;
            if (ch.times.empty() || out.size() != ch.times.size() * per * static_cast<size_t>(comps))
                throw Fail{"has an animation with more or fewer values than times"};
            // SampleChannel's binary search needs sorted times. Equal neighbours are accepted.
            for (size_t k = 1; k < ch.times.size(); ++k)
                if (ch.times[k] < ch.times[k - 1]) throw Fail{"has an animation whose times go backwards"};
            for (size_t k = 0; k < ch.times.size(); ++k)
                for (int v = 0; v < comps; ++v) ch.values.push_back(out[(k * per + (cubic ? 1 : 0)) * static_cast<size_t>(comps) + static_cast<size_t>(v)]);
            // The clip lasts as long as its longest track; shorter ones hold their last value
            // until then.
            length = std::max(length, ch.times.back());
            (comps == 4 ? rotation : translation)[static_cast<size_t>(it->second)] = std::move(ch);
        }
        auto clip = std::make_shared<AnimationClip>();
        clip->name = a.name.empty() ? "Animation" + std::to_string(model->clips.size()) : a.name;
        clip->length = length;
        // Tested before the number of steps is worked out, so that the conversion to int below
        // starts from a bounded length.
        if (!(length <= 3600)) throw Fail{"has an animation longer than an hour (\"" + a.name + "\")"};
        // The small subtraction absorbs rounding: a product of 30.0005 gives 30 steps, not 31. At
        // least one step is kept, even for a clip of zero length.
        const int steps = std::max(1, static_cast<int>(std::ceil(length * SkinnedModel::kSampleRate - 1e-3f)));
        // Counts one key per joint and step, whether or not the joint moves: with 50 joints, 4000
        // steps pass and 4001 are refused.
        if (static_cast<size_t>(steps) * jn > kMaxSampledKeys) throw Fail{"has an animation too long to resample (\"" + a.name + "\")"};
        for (int j : order) {
            // `j` is a file index, which fits the track arrays, while the model's joints are in
            // the new order and need newIndex.
            const SkinJoint& sj = model->joints[static_cast<size_t>(newIndex[static_cast<size_t>(j)])];
            const Channel& tc = translation[static_cast<size_t>(j)];
            const Channel& rc = rotation[static_cast<size_t>(j)];
            AnimationCurve pc{sj.path, CurveProperty::LocalPosition, {}}, ec{sj.path, CurveProperty::LocalEulerAngles, {}};
            auto position = [&](float t) {
                // The rest placement was mirrored when the joint was made, so it is returned as it
                // is; sampled values are mirrored after blending.
                if (tc.times.empty()) return sj.restPosition;
                return Mirror(SampleChannel<Vector3>(
                    tc, t, [&](size_t i) { return Vector3{tc.values[i * 3], tc.values[i * 3 + 1], tc.values[i * 3 + 2]}; },
                    [](Vector3 x, Vector3 y, float u) { return Vector3::LerpUnclamped(x, y, u); }));
            };
            auto rotation = [&](float t) {
                if (rc.times.empty()) return sj.restRotation;
                return Mirror(SampleChannel<Quaternion>(
                    rc, t,
                    [&](size_t i) { return Quaternion{rc.values[i * 4], rc.values[i * 4 + 1], rc.values[i * 4 + 2], rc.values[i * 4 + 3]}.Normalized(); },
                    [](Quaternion x, Quaternion y, float u) { return Quaternion::Slerp(x, y, u); }));
            };
            // Near a quarter turn about x the other two angles race: such spans get keys in between
            // until each angle moves little from key to key, so the linear keys follow the turn.
            std::function<Vector3(float, Vector3, float, int)> turnTo = [&](float t0, Vector3 e0, float t1, int depth) {
                // Measured from the angles of the key before, not from zero, so the choice of
                // triple and whole turns carries on from key to key.
                const Vector3 e1 = EulerNear(rotation(t1), e0);
                const Vector3 d = e1 - e0;
                // An even change of 70 degrees is halved to 35 and again to 17.5, giving four
                // keys. The depth limit stops this at 32 keys per step, for a turn that no halving
                // makes small enough.
                if (depth < 5 && std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) > kMaxKeyStep) {
                    const float tm = (t0 + t1) * 0.5f;
                    // The inner call finishes the first half and returns its last angles, from
                    // which the second half goes on. This order also keeps the keys sorted by
                    // time, and the key at t0 is left to the caller, so none is written twice.
                    return turnTo(tm, turnTo(t0, e0, tm, depth + 1), t1, depth + 1);
                }
                ec.keys.push_back({t1, e1});
                return e1;
            };
            pc.keys.push_back({0, position(0)});
            // The first key has no forerunner, so it is taken close to the rest pose's angles.
            Vector3 e = EulerNear(rotation(0), sj.restRotation.EulerAngles());
            ec.keys.push_back({0, e});
            for (int k = 1; k <= steps; ++k) {
                // Times are fractions of the length, not multiples of a fixed interval, so the
                // last key falls at the end of the clip.
                const float t0 = length * static_cast<float>(k - 1) / static_cast<float>(steps);
                const float t = length * static_cast<float>(k) / static_cast<float>(steps);
                // still joints need one key only
                if (!tc.times.empty()) pc.keys.push_back({t, position(t)});
                if (!rc.times.empty()) e = turnTo(t0, e, t, 0);
            }
            if (moves[static_cast<size_t>(j)]) clip->curves.push_back(std::move(pc));
            clip->curves.push_back(std::move(ec));
        }
        model->clips.push_back(std::move(clip));
    }
    return model;
}

}  // namespace

// Names may repeat under different parents. The first match in parents-first order is returned, or
// -1 when there is none.
int SkinnedModel::FindJoint(const std::string& jointName) const {
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i].name == jointName) return static_cast<int>(i);
    return -1;
}

// If clips share a name the earliest in the file is found; an unknown name gives null.
std::shared_ptr<AnimationClip> SkinnedModel::FindClip(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c->name == clipName) return c;
    return nullptr;
}

// `error` may be null and is written only on failure. Fail does not derive from std::exception and
// so needs its own handler; the second one takes what the standard library throws, such as running
// out of memory.
std::shared_ptr<const SkinnedModel> SkinnedModel::FromGlb(const std::string& name, std::string_view bytes, std::string* error) {
    try {
        return Read(name, bytes);
    } catch (const Fail& f) {
        if (error) *error = "\"" + name + "\" " + f.why;
    } catch (const std::exception& e) {
        if (error) *error = "\"" + name + "\" cannot be read: " + e.what();
    }
    return nullptr;
}

// ------------------------------------------------------------------ the renderer

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other) : MeshRenderer(other), bones(other.bones) {
    // Gives the copy a mesh of its own. Sharing skinned_ would let two renderers write their poses
    // over each other.
    SetModel(other.model_, other.part_);
}

void SkinnedMeshRenderer::SetModel(std::shared_ptr<const SkinnedModel> m, int partIndex) {
    model_ = std::move(m);
    part_ = partIndex;
    skinned_.reset();
    // A null model or a part number out of range leaves the renderer without a mesh. skinned_
    // stays empty then, which is what makes Skin return early.
    if (!model_ || part_ < 0 || static_cast<size_t>(part_) >= model_->parts.size()) {
        SetMesh(nullptr);
        return;
    }
    // A full copy, since Skin overwrites vertices and normals while the model's mesh must stay at
    // rest for every user of it.
    skinned_ = std::make_shared<Mesh>(*model_->parts[static_cast<size_t>(part_)].mesh);
    SetMesh(skinned_);
}

// Works from the rest mesh each time and not from its own last result, so errors do not build up
// and a call may be skipped without harm.
void SkinnedMeshRenderer::Skin() {
    if (!skinned_ || !model_) return;
    const SkinnedModel& model = *model_;
    const SkinnedPart& p = model.parts[static_cast<size_t>(part_)];
    const Mesh& rest = *p.mesh;
    const Transform& own = transform();
    Affine toLocal;
    // A renderer scaled to nothing has no inverse; the mesh then keeps the pose it had.
    if (!Affine::TRS(own.position(), own.rotation(), own.lossyScale()).Inverse(toLocal)) return;
    palette_.resize(model.joints.size());
    for (size_t j = 0; j < model.joints.size(); ++j) {
        // `bones` runs parallel to the model's joints and may be shorter or hold empty entries.
        SceneObject* b = j < bones.size() ? bones[j].Get() : nullptr;
        if (!b) {
            palette_[j] = Affine{};  // at rest
            continue;
        }
        const Transform& t = b->transform();
        // Read from right to left: the rest vertex goes into the joint's own space, out to the
        // world by where the bone is now, and back into this renderer's space. If that product is
        // a move of 1 upwards, a vertex with weight 0.5 on it, and 0.5 on a joint at rest, rises
        // by 0.5.
        palette_[j] = toLocal * Affine::TRS(t.position(), t.rotation(), t.lossyScale()) * model.joints[j].inverseBind;
    }
    const size_t n = rest.vertices.size();
    const bool normals = rest.normals.size() == n;
    for (size_t i = 0; i < n; ++i) {
        const auto& ji = p.joints[i];
        const auto& wi = p.weights[i];
        Vector3 v{}, nr{};
        for (size_t k = 0; k < 4; ++k) {
            if (wi[k] <= 0) continue;
            const Affine& a = palette_[ji[k]];
            v += a.Point(rest.vertices[i]) * wi[k];
            if (normals) nr += a.Direction(rest.normals[i]) * wi[k];
        }
        skinned_->vertices[i] = v;
        // A weighted sum of unit normals pointing different ways is shorter than 1, so the length
        // is restored.
        if (normals) skinned_->normals[i] = nr.Normalized();
    }
    // The vertices changed in place behind the same Mesh pointer, so this count is what marks the
    // new pose.
    ++skinned_->revision;
}

// Enters this object in the world's list as a plain pointer. OnDisable must take it out again, or
// the list would keep pointing at a renderer that is no longer active.
void SkinnedMeshRenderer::OnEnable() {
    MeshRenderer::OnEnable();
    RenderWorld::Of(engine()).skinned_.push_back(this);
}

void SkinnedMeshRenderer::OnDisable() {
    MeshRenderer::OnDisable();
    RenderWorld::Remove(RenderWorld::Of(engine()).skinned_, this);
}

LB_REGISTER(SkinnedMeshRenderer)

}  // namespace lb
