// glTF models: a committed file read with its colours in the engine's axes, and broken files
// refused with their reason, never read past their buffers or outside themselves.
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "support/ContentFiles.h"

using namespace lb;

namespace {

using lbtest::ReadContent;

// Compares red, green and blue to within 0.01 and leaves alpha out, so a difference in alpha alone
// still counts as a match.
bool Near(Color a, Color b) { return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f; }

TEST(GltfMeshTest, ACommittedModelKeepsItsColoursAndItsRightHandSide) {
    std::string error;
    auto key = Mesh::FromGltf("models/red_key.glb", ReadContent("models/red_key.glb"), &error);
    ASSERT_TRUE(key) << error;
    EXPECT_GT(key->triangleCount(), 20u);
    // Colours are stored one for each vertex, not one for each material, so the two lists must
    // have the same length.
    ASSERT_EQ(key->colors.size(), key->vertices.size());
    int red = 0, dark = 0;
    // The comma joins two counts in one loop body. Each match adds 1, and a vertex of neither
    // colour adds nothing.
    for (const Color& c : key->colors) red += Near(c, {0.85f, 0.12f, 0.1f}), dark += Near(c, {0.2f, 0.2f, 0.22f});
    EXPECT_GT(red, 0) << "the key's own colour";
    EXPECT_GT(dark, 0) << "the hole in its bow";
    // Lighting needs normals of length one, and mirroring an axis must leave that length
    // unchanged.
    for (const Vector3& n : key->normals) ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-3f);
    // The bow is at the back (-z) and the teeth stand out on the right (+x) of the tip: the
    // file's right-handed axes are mirrored into the engine's, not turned.
    auto [lo, hi] = key->Bounds();
    EXPECT_NEAR(lo.z, -0.1f, 0.005f);
    EXPECT_NEAR(hi.z, 0.1f, 0.005f);
    // The starting values are meant to be replaced by the first vertex found. If no vertex lies
    // beyond z = 0.06, right stays at -1 and the check below fails instead of passing unnoticed.
    float right = -1, left = 1;
    for (const Vector3& v : key->vertices)
        if (v.z > 0.06f) right = std::max(right, v.x), left = std::min(left, v.x);
    // The teeth reach past 0.02 on the right while the left side stays within 0.01 of the middle.
    // Without the mirroring the two sides would change places.
    EXPECT_GT(right, 0.02f);
    EXPECT_GT(left, -0.01f);
}

// A minimal text glTF: one triangle whose buffer holds three positions then three 16-bit indices.
std::string Triangle(const std::string& accessors, const std::string& extra = "", const std::string& nodes = R"([{"mesh": 0}])",
                     const std::string& uri = "") {
    // 0,0,0  1,0,0  0,1,0 as floats, then indices 0 1 2 and two bytes of padding, in base64
    const std::string data = uri.empty() ? "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA=" : uri;
    // The primitive takes its positions from accessor 0 and its indices from accessor 1, so
    // callers must keep that order. The views split the 44 bytes into 36 for nine floats, 6 for
    // three indices, and 2 left over. The extra text is pasted straight after the accessors and
    // has to bring its own leading comma.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": )" + nodes +
           R"(, "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
 "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 1, 1]}}],
 "buffers": [{"byteLength": 44, "uri": ")" + data + R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
 "accessors": )" + accessors + extra + "}";
}
// The counts fit the buffer exactly: three VEC3 floats fill the first view's 36 bytes and three
// 16-bit indices fill the second view's 6.
const std::string kAccessors =
    R"([{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}])";

TEST(GltfMeshTest, ATextFileWithItsBufferInsideIsReadWithTheMaterialColourAndTheNodesPlace) {
    std::string error;
    auto tri = Mesh::FromGltf("tri.gltf", Triangle(kAccessors, "", R"([{"mesh": 0, "translation": [2, 0, 0]}])"), &error);
    ASSERT_TRUE(tri) << error;
    ASSERT_EQ(tri->vertices.size(), 3u);
    // The order matters: 1 moved by 2 is 3, and mirrored it is -3. Mirroring first would give -1 +
    // 2 = 1.
    EXPECT_EQ(tri->vertices[1], (Vector3{-3, 0, 0})) << "moved by its node, then mirrored";
    EXPECT_TRUE(Near(tri->colors[0], {0.5f, 0.25f, 1}));
    // The triangle lies flat in z = 0, so its normal runs along z. Its sign depends on the
    // winding, which is not what this line checks.
    EXPECT_NEAR(std::abs(tri->normals[0].z), 1.0f, 1e-5f) << "a face without normals gets its face normal";
}

TEST(GltfMeshTest, BrokenFilesAreRefusedWithTheirReason) {
    const std::string glb = ReadContent("models/red_key.glb");
    // Makes sure that the half file and the 12-byte header below really are cut short.
    ASSERT_GT(glb.size(), 200u);
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;  // a fragment of the message after the name
    };
    // Each triangle case spoils one thing. Thirty positions need 360 bytes where the view has 36.
    // With only two vertices, index 2 points past the last one. Four VEC2 values take 32 bytes and
    // do fit, so only their type is wrong. A node that is its own child would keep a plain
    // recursive walk going for ever.
    const Case cases[] = {
        {"empty", "", ""},
        {"not JSON", "{ this is not", ""},
        {"a binary file cut short", glb.substr(0, glb.size() / 2), ""},
        {"a binary header only", glb.substr(0, 12), ""},
        {"nothing to draw", R"({"asset": {"version": "2.0"}})", "no triangles"},
        {"positions past the buffer",
         Triangle(R"([{"bufferView": 0, "componentType": 5126, "count": 30, "type": "VEC3"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}])"),
         ""},
        {"an index past the vertices",
         Triangle(R"([{"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}])"),
         "missing vertex"},
        {"positions that are not three floats",
         Triangle(R"([{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC2"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}])"),
         "three floats"},
        {"a node that holds itself", Triangle(kAccessors, "", R"([{"mesh": 0, "children": [0]}])"), ""},
        {"a buffer in another file", Triangle(kAccessors, "", R"([{"mesh": 0}])", "../../secret.bin"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Mesh::FromGltf("broken.glb", c.bytes, &error));
        // rfind with position 0 can match only at the very start, so the name has to come first in
        // the message.
        EXPECT_EQ(error.rfind("broken.glb: ", 0), 0u) << error;
        // The prefix alone is not enough: some text must follow it to tell the user what is wrong.
        EXPECT_GT(error.size(), std::string("broken.glb: ").size()) << "a reason";
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
