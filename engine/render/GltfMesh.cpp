// Static meshes from glTF 2.0 (binary .glb or text .gltf with embedded buffers): every triangle
// primitive of the default scene, placed by its node's transform, with the material's base colour
// (times any vertex colours) baked into per-vertex colours so one draw shows a many-coloured model.
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/Render.h"
#include "engine/render/TinyGltfConfig.h"

namespace lb {

namespace {

using Mat4 = std::array<double, 16>;  // column-major, as glTF stores it

Mat4 Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Element (row, column) sits at column * 4 + row. The product applies b first and then a, so a
// parent matrix goes on the left: moving by 5 in a and scaling by 2 in b takes x = 1 to 7, not 12.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

// A node with a full 16-value matrix uses it as it stands. Otherwise the result is translation *
// rotation * scale, so a point is scaled, then turned, then moved. A part the node leaves out
// stays the identity.
Mat4 LocalMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        std::copy(n.matrix.begin(), n.matrix.end(), m.begin());
        return m;
    }
    Mat4 t = Identity(), r = Identity(), s = Identity();
    if (n.translation.size() == 3) t[12] = n.translation[0], t[13] = n.translation[1], t[14] = n.translation[2];
    if (n.rotation.size() == 4) {
        double x = n.rotation[0], y = n.rotation[1], z = n.rotation[2], w = n.rotation[3];
        // Each source line is one column, the image of one axis. The quaternion must have unit
        // length, as it is not normalised here. A quarter turn about y (0, 0.7071, 0, 0.7071)
        // gives a first column of about (0, 0, -1), so x turns to -z.
        r = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
             2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
             2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
             0,                       0,                       0,                       1};
    }
    if (n.scale.size() == 3) s[0] = n.scale[0], s[5] = n.scale[1], s[10] = n.scale[2];
    return Multiply(t, Multiply(r, s));
}

// The bytes of element `i` of an accessor, checked against its buffer; none when out of range.
class AccessorReader {
public:
    // Follows accessor, buffer view and buffer, checking each index before it is used. On a
    // failure `why` holds the reason and the reader stays not ok. On success `why` is left
    // untouched.
    AccessorReader(const tinygltf::Model& model, int index, std::string& why) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
            why = "an accessor index is out of range";
            return;
        }
        const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse) {
            why = "sparse accessors are not supported";
            return;
        }
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) {
            why = "an accessor has no buffer view";
            return;
        }
        const tinygltf::BufferView& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(model.buffers.size())) {
            why = "a buffer view has no buffer";
            return;
        }
        const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(v.buffer)].data;
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (components <= 0 || size <= 0) {
            why = "an accessor has an unknown type";
            return;
        }
        elementBytes_ = static_cast<size_t>(components) * static_cast<size_t>(size);
        // A stride of 0 means the elements are packed with no gap. Positions interleaved with
        // normals, for example, have 12-byte elements at a stride of 24.
        stride_ = v.byteStride ? v.byteStride : elementBytes_;
        const size_t count = a.count;
        // The sizes come from the file, so the checks subtract what is already known to fit
        // instead of adding, which could wrap round and pass.
        const bool viewFits = v.byteOffset <= data.size() && v.byteLength <= data.size() - v.byteOffset;
        const size_t room = viewFits && a.byteOffset <= v.byteLength ? v.byteLength - a.byteOffset : 0;
        // The last element needs only its own bytes, not a whole stride. With 36 bytes of room and
        // 12-byte packed elements, (36 - 12) / 12 = 2, so a count of 3 passes and 4 fails. The
        // division is safe from zero because the stride is at least the element size, which is
        // positive.
        const bool fits = viewFits && a.byteOffset <= v.byteLength && stride_ >= elementBytes_ &&
                          (count == 0 || (elementBytes_ <= room && count - 1 <= (room - elementBytes_) / stride_));
        if (!fits) {
            why = "an accessor reaches past its buffer";
            return;
        }
        const size_t start = v.byteOffset + a.byteOffset;
        // Set only after every check has passed, as ok() tests this pointer. It points into the
        // model's own buffer, so the model must outlive the reader and its buffers must not
        // change.
        base_ = data.data() + start;
        count_ = count;
        components_ = components;
        componentType_ = a.componentType;
    }

    bool ok() const { return base_ != nullptr; }
    size_t count() const { return count_; }
    int components() const { return components_; }
    int componentType() const { return componentType_; }

    // Component `c` of element `i` as a float (integers, as colours, scaled to 0..1).
    float Float(size_t i, int c) const {
        // Neither i nor c is checked here. Callers keep i below count() and c below components().
        const unsigned char* p = base_ + i * stride_;
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(p, c);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<uint8_t>(p, c) / 255.0f;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<uint16_t>(p, c) / 65535.0f;
            default: return 0;
        }
    }
    // An unsupported index type gives UINT32_MAX, which AddPrimitive then refuses, because it is
    // above any permitted vertex count.
    uint32_t Index(size_t i) const {
        const unsigned char* p = base_ + i * stride_;
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<uint8_t>(p, 0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<uint16_t>(p, 0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Read<uint32_t>(p, 0);
            default: return UINT32_MAX;
        }
    }

private:
    template <class T>
    static T Read(const unsigned char* p, int c) {
        T v;
        // Copied byte by byte because a file may place a value at an address not aligned for T,
        // where a direct read through a cast pointer would be undefined.
        std::memcpy(&v, p + static_cast<size_t>(c) * sizeof(T), sizeof(T));
        return v;
    }

    const unsigned char* base_ = nullptr;
    size_t count_ = 0, stride_ = 0, elementBytes_ = 0;
    int components_ = 0, componentType_ = 0;
};

// A model file is read whole from memory: any file it names outside itself is refused.
tinygltf::FsCallbacks NoFiles() {
    tinygltf::FsCallbacks fs{};
    // Reporting every file as absent and failing every read leaves the loader with only the bytes
    // it was handed.
    fs.FileExists = [](const std::string&, void*) { return false; };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
        if (err) *err += "refers to the outside file \"" + path + "\"";
        return false;
    };
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
    fs.user_data = nullptr;
    return fs;
}

// Walks the node tree and appends every primitive to one mesh with its transform already applied.
// A mesh used by two nodes is therefore copied twice. After an error the output may be half
// filled, so the caller must drop it.
class GltfBuilder {
public:
    GltfBuilder(const tinygltf::Model& model, Mesh& out) : model_(model), out_(out) {}

    // Empty on success, else the reason.
    std::string AddNode(int index, const Mat4& parent, int depth) {
        if (index < 0 || index >= static_cast<int>(model_.nodes.size())) return "a node index is out of range";
        // deeper or larger than any real hierarchy: a node that contains itself, or a graph that
        // names the same children over and over
        if (depth > 64 || ++visits_ > kMaxVisits) return "the node hierarchy is too deep or loops";
        const tinygltf::Node& node = model_.nodes[static_cast<size_t>(index)];
        // The child's own transform acts first and the parent's second. The result is passed down
        // as the parent of this node's children.
        const Mat4 world = Multiply(parent, LocalMatrix(node));
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(model_.meshes.size())) return "a node's mesh index is out of range";
            for (const tinygltf::Primitive& p : model_.meshes[static_cast<size_t>(node.mesh)].primitives)
                if (std::string why = AddPrimitive(p, world); !why.empty()) return why;
        }
        for (int child : node.children)
            if (std::string why = AddNode(child, world, depth + 1); !why.empty()) return why;
        return {};
    }

private:
    // Appends one primitive: vertices first, then indices. Positions, normals, texture coordinates
    // and colours each get one entry per vertex, so the four lists stay the same length. Strips
    // and fans are skipped as well as points and lines. A mode of -1, meaning not set, counts as
    // triangles.
    std::string AddPrimitive(const tinygltf::Primitive& p, const Mat4& m) {
        // points and lines have nothing to draw as a surface
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) return {};
        // Gives -1 for an absent attribute. The optional ones are then passed over, while for the
        // positions the reader rejects that index and the primitive fails.
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::string why;
        AccessorReader pos(model_, attribute("POSITION"), why);
        if (!pos.ok()) return "a primitive's positions: " + (why.empty() ? std::string("missing") : why);
        if (pos.components() != 3 || pos.componentType() != TINYGLTF_COMPONENT_TYPE_FLOAT) return "positions must be three floats";
        const size_t n = pos.count();
        std::optional<AccessorReader> nrm, uv, col;
        if (int a = attribute("NORMAL"); a >= 0) {
            nrm.emplace(model_, a, why);
            // The vertex loop reads all the attributes with the same i, so equal counts are what
            // keep these reads inside their buffers.
            if (!nrm->ok() || nrm->count() != n || nrm->components() != 3) return "a primitive's normals do not match its positions";
        }
        if (int a = attribute("TEXCOORD_0"); a >= 0) {
            uv.emplace(model_, a, why);
            if (!uv->ok() || uv->count() != n || uv->components() != 2) return "a primitive's texture coordinates do not match its positions";
        }
        if (int a = attribute("COLOR_0"); a >= 0) {
            col.emplace(model_, a, why);
            if (!col->ok() || col->count() != n || col->components() < 3) return "a primitive's colours do not match its positions";
        }
        // White leaves vertex colours unchanged, so it serves a primitive with no material or with
        // a factor that does not have four values.
        Color tint = Color::White();
        if (p.material >= 0 && p.material < static_cast<int>(model_.materials.size())) {
            const auto& f = model_.materials[static_cast<size_t>(p.material)].pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) tint = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])};
        }
        // Indices in the file count from 0 within each primitive. After 24 vertices from earlier
        // primitives, index 0 here becomes 24 in the shared list.
        const uint32_t base = static_cast<uint32_t>(out_.vertices.size());
        // The subtraction cannot wrap, since this same test has kept base at or below the limit
        // for every earlier primitive.
        if (n > kMaxVertices - base) return "too many vertices";
        for (size_t i = 0; i < n; ++i) {
            const double x = pos.Float(i, 0), y = pos.Float(i, 1), z = pos.Float(i, 2);
            Vector3 v{static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]), static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]),
                      static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14])};
            // Tested after the transform, so it catches a bad value from a node's matrix as well
            // as one from the file.
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a position is not a finite number";
            // glTF is right-handed, the engine left-handed: mirror x
            out_.vertices.push_back({-v.x, v.y, v.z});
            // Stays zero if the primitive has no normals. FromGltf calls FillMissingNormals once
            // all the primitives are in.
            Vector3 normal{};
            if (nrm) {
                // rotation and uniform scale only, as exporters write them; renormalised below
                const double a = nrm->Float(i, 0), b = nrm->Float(i, 1), c = nrm->Float(i, 2);
                // A normal is a direction, so the translation in m[12] to m[14] is left out. Its x
                // is then mirrored like that of the positions.
                normal = Vector3{static_cast<float>(m[0] * a + m[4] * b + m[8] * c), static_cast<float>(m[1] * a + m[5] * b + m[9] * c),
                                 static_cast<float>(m[2] * a + m[6] * b + m[10] * c)}
                             .Normalized();
                normal.x = -normal.x;
            }
            out_.normals.push_back(normal);
            out_.uvs.push_back(uv ? Vector2{uv->Float(i, 0), uv->Float(i, 1)} : Vector2{});
            Color c = tint;
            // A byte colour of 51 reads as 0.2, and with a tint of 0.5 it gives 0.1.
            // Three-component colours keep the tint's alpha.
            if (col) c = {tint.r * col->Float(i, 0), tint.g * col->Float(i, 1), tint.b * col->Float(i, 2), tint.a * (col->components() == 4 ? col->Float(i, 3) : 1)};
            out_.colors.push_back(c);
        }
        // Holds the corners in file order until they are written out as triangles. One or two left
        // over at the end are dropped: 7 corners make 2 triangles.
        std::vector<uint32_t> corners;
        if (p.indices >= 0) {
            AccessorReader idx(model_, p.indices, why);
            if (!idx.ok()) return "a primitive's indices: " + why;
            if (idx.components() != 1) return "indices must be single numbers";
            corners.reserve(idx.count());
            for (size_t i = 0; i < idx.count(); ++i) {
                const uint32_t k = idx.Index(i);
                // Compared with this primitive's own count before base is added, so an index
                // cannot reach the vertices of another primitive.
                if (k >= n) return "an index refers to a missing vertex";
                corners.push_back(base + k);
            }
        } else {
            // Without indices, each three vertices in a row form a triangle.
            for (size_t i = 0; i < n; ++i) corners.push_back(base + static_cast<uint32_t>(i));
        }
        // the mirror turns the winding round; keep it clockwise seen from outside, as the engine's own meshes
        for (size_t i = 0; i + 2 < corners.size(); i += 3) out_.indices.insert(out_.indices.end(), {corners[i], corners[i + 2], corners[i + 1]});
        return {};
    }

    static constexpr uint32_t kMaxVertices = 1u << 24;
    // Counts visits, not distinct nodes, and is never reset, so it covers all the roots together.
    // If every node names the next one twice, visits double per level: 12 levels make 4095 and
    // pass, a 13th fails.
    static constexpr int kMaxVisits = 4096;
    int visits_ = 0;
    const tinygltf::Model& model_;
    Mesh& out_;
};

}  // namespace

// Returns null on failure and, if `error` is given, puts the reason there after the mesh name. On
// success `error` is not touched.
std::shared_ptr<const Mesh> Mesh::FromGltf(const std::string& name, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const Mesh> {
        if (error) *error = name + ": " + why;
        return nullptr;
    };
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(NoFiles());
    tinygltf::Model model;
    std::string err, warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The loader takes a 32-bit length. Without the clamp, a size just over 4 GiB would wrap to a
    // small number.
    const auto length = static_cast<unsigned int>(std::min<size_t>(bytes.size(), UINT32_MAX));
    // Binary files begin with these four bytes. Everything else, empty input included, goes to the
    // text parser.
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    const bool read = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data, length, "")
                             : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), length, "");
    if (!read) return fail(err.empty() ? "not a glTF file" : err);

    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    GltfBuilder builder(model, *mesh);
    std::vector<int> roots;
    // A file that names no default scene uses its first. With no such scene there are no roots,
    // and the load ends as "no triangles".
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < static_cast<int>(model.scenes.size())) roots = model.scenes[static_cast<size_t>(scene)].nodes;
    for (int root : roots)
        if (std::string why = builder.AddNode(root, Identity(), 0); !why.empty()) return fail(why);
    // Also reached when the scene holds only primitives that were skipped, such as lines.
    if (mesh->indices.empty()) return fail("no triangles");
    mesh->FillMissingNormals();
    return mesh;
}

}  // namespace lb
