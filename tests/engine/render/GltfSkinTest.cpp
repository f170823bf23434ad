// The skinned-model reader on the committed clown and on broken files.
#include "engine/render/GltfSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using lb::SkinnedModel;

// A file that cannot be opened gives an empty string and no error, so a caller has to check for
// that itself, as the clown test does.
std::string ContentFile(const std::string& name) {
    std::ifstream in(std::string(LB_CONTENT_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A glTF binary of only a JSON chunk.
std::string Glb(std::string json) {
    while (json.size() % 4) json += ' ';
    // The JSON has been padded with spaces to a multiple of four, as the format requires, and both
    // lengths below include that padding.
    std::string out = "glTF";
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    u32(2);
    // The total counts the 12-byte file header and the 8-byte chunk header. Five bytes of JSON,
    // for example, are padded to 8 and give a total of 28.
    u32(static_cast<uint32_t>(20 + json.size()));
    u32(static_cast<uint32_t>(json.size()));
    u32(0x4E4F534A);  // "JSON"
    return out + json;
}

TEST(GltfSkinTest, TheCommittedClownHasItsJointsClipsAndWeights) {
    const std::string bytes = ContentFile("models/clown.glb");
    ASSERT_FALSE(bytes.empty());
    EXPECT_LT(bytes.size(), 1u << 20) << "the web build downloads it";
    std::string error;
    auto model = SkinnedModel::FromGlb("models/clown.glb", bytes, &error);
    ASSERT_TRUE(model) << error;

    // FindJoint gives an index into joints, or a negative number when the name is not there.
    for (const char* j : {"Hips", "Spine", "Chest", "Neck", "Head", "UpperArm.L", "ForeArm.L", "Hand.L", "UpperArm.R", "ForeArm.R",
                          "Hand.R", "Thigh.L", "Shin.L", "Foot.L", "Thigh.R", "Shin.R", "Foot.R"})
        EXPECT_GE(model->FindJoint(j), 0) << j;
    // With each parent stored before its children, a single pass through the list can work out the
    // world poses. A root has a negative parent, which passes as well.
    for (size_t i = 0; i < model->joints.size(); ++i) EXPECT_LT(model->joints[i].parent, static_cast<int>(i)) << "parents come first";
    // A path holds every joint name from the root down. Animation curves are matched by this path
    // and not by the short name.
    EXPECT_EQ(model->joints[static_cast<size_t>(model->FindJoint("Hand.L"))].path, "Hips/Spine/Chest/UpperArm.L/ForeArm.L/Hand.L");

    // Mirrored into the engine's axes: the clown faces +z with its left hand on the -x side.
    auto restWorld = [&](const std::string& name) {
        // Works out where a joint rests in the model's space. It climbs from the joint to the
        // root, putting each parent at the front, and then multiplies from the root down, because
        // each local transform is relative to its parent. The translation of the product is the
        // joint's position.
        lb::Affine a;
        std::vector<int> chain;
        for (int j = model->FindJoint(name); j >= 0; j = model->joints[static_cast<size_t>(j)].parent) chain.insert(chain.begin(), j);
        for (int j : chain) {
            const auto& sj = model->joints[static_cast<size_t>(j)];
            a = a * lb::Affine::TRS(sj.restPosition, sj.restRotation, sj.restScale);
        }
        return a.t;
    };
    EXPECT_LT(restWorld("Hand.L").x, -0.2f);
    EXPECT_GT(restWorld("Hand.R").x, 0.2f);
    EXPECT_NEAR(restWorld("Head").y, 1.58f, 0.02f);

    size_t triangles = 0;
    for (const auto& part : model->parts) {
        triangles += part.mesh->triangleCount();
        // Checked first, and fatal on failure, because the loop below uses one index for the
        // part's vertices, weights and joints.
        ASSERT_EQ(part.weights.size(), part.mesh->vertices.size()) << part.material;
        for (size_t v = 0; v < part.weights.size(); ++v) {
            const auto& w = part.weights[v];
            // A vertex is a weighted blend of up to four joints. If the weights did not add up to
            // one, the blend would pull it toward the origin or push it away.
            ASSERT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-4f) << part.material << " vertex " << v;
            // Even a joint with zero weight must have a valid index, since skinning may look up
            // all four.
            for (uint16_t j : part.joints[v]) ASSERT_LT(j, model->joints.size());
        }
    }
    EXPECT_GT(triangles, 2000u);
    EXPECT_LT(triangles, 10000u);
    for (const char* m : {"Suit", "Face", "Nose", "Hair", "Ruff", "Gloves", "Shoes", "Balloon"}) {
        // Searches all parts for each material, so the order of the parts does not matter and
        // several may share a material.
        bool found = false;
        for (const auto& part : model->parts) {
            if (part.material != m) continue;
            found = true;
            // Bounds().first is the low corner, so the whole nose, not just its tip, must lie in
            // front of z = 0.08.
            if (part.material == std::string("Nose")) EXPECT_GT(part.mesh->Bounds().first.z, 0.08f) << "the nose points to +z";
        }
        EXPECT_TRUE(found) << m;
    }

    for (const char* c : {"Idle", "Walk", "Run", "Search", "Attack", "Bash", "OpenDoor", "CrouchWalk", "CrouchStay", "CrouchAttack", "Drop",
                          "Repair", "Stagger", "Glued", "FallBack", "FallForward", "FallCrouch", "GetUpBack", "GetUpForward", "Dead"}) {
        auto clip = model->FindClip(c);
        ASSERT_TRUE(clip) << c;
        EXPECT_GT(clip->length, 0.3f) << c;
        // Counts the rotation curves; position and scale curves are skipped, so the total can be
        // compared with the number of joints.
        size_t turned = 0;
        for (const auto& curve : clip->curves) {
            if (curve.property != lb::CurveProperty::LocalEulerAngles) continue;
            ++turned;
            // Resampled densely and unwrapped: halfway between two keys the turn is halfway,
            // never the long way round.
            for (size_t k = 1; k < curve.keys.size(); ++k) {
                const lb::Quaternion a = lb::Quaternion::Euler(curve.keys[k - 1].value), b = lb::Quaternion::Euler(curve.keys[k].value);
                // Averages the angle numbers as playback would, not the rotations. Keys at 350 and
                // 10 degrees would average 180, far from both. Unwrapped to 350 and 370 they
                // average 360, which is 10 degrees from each.
                const lb::Quaternion mid = lb::Quaternion::Euler((curve.keys[k - 1].value + curve.keys[k].value) * 0.5f);
                const float span = lb::Quaternion::Angle(a, b);
                // The middle may be at most half the span plus 3 degrees from either key. The
                // allowance is there because averaging three Euler angles is not exactly the
                // halfway rotation when several axes turn at once. For a span of 20 degrees the
                // limit is 13.
                ASSERT_LT(lb::Quaternion::Angle(a, mid), span * 0.5f + 3.0f) << c << " " << curve.path << " key " << k;
                ASSERT_LT(lb::Quaternion::Angle(mid, b), span * 0.5f + 3.0f) << c << " " << curve.path << " key " << k;
            }
        }
        EXPECT_EQ(turned, model->joints.size()) << c << ": every joint is keyed, so no pose leaks from the clip before";
    }
    // The walk's footfalls are at a quarter and three quarters: the legs pass each other midway.
    auto walk = model->FindClip("Walk");
    const std::string thigh = model->joints[static_cast<size_t>(model->FindJoint("Thigh.L"))].path;
    for (const auto& curve : walk->curves)
        if (curve.path == thigh && curve.property == lb::CurveProperty::LocalEulerAngles) {
            // Measures the angle between the two whole rotations, because differences between
            // Euler numbers can mislead when more than one axis turns.
            const float stepL = lb::Quaternion::Angle(lb::Quaternion::Euler(curve.Evaluate(0.25f)), lb::Quaternion::Euler(curve.Evaluate(0.75f)));
            EXPECT_GT(stepL, 30.0f) << "the left thigh swings between the two footfalls";
        }
}

TEST(GltfSkinTest, BrokenFilesAreRefusedWithTheirNameAndReason) {
    const std::string clown = ContentFile("models/clown.glb");
    std::string flipped = clown;
    // The chunk length sits right after the 12-byte file header. These bytes, lowest first, read
    // as 2147483647, far more than the file holds. The change is made on a copy, so the truncated
    // case below still starts from good bytes.
    std::memcpy(&flipped[12], "\xff\xff\xff\x7f", 4);  // the JSON chunk claims to be huge
    // The case without a skin is a well-formed container, so it gets past the header checks and is
    // refused for its content.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "is not a glTF binary"},
        {"text", "{\"asset\": {\"version\": \"2.0\"}}", "is not a glTF binary"},
        {"truncated", clown.substr(0, clown.size() / 2), ""},
        {"bad chunk length", flipped, ""},
        {"no skin", Glb(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "Box"}]})"),
         "has no skinned mesh"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SkinnedModel::FromGlb("models/broken.glb", c.bytes, &error)) << c.what;
        // The message must give the file name in quotes, so that a failed load can be traced to
        // its asset.
        EXPECT_NE(error.find("\"models/broken.glb\""), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
