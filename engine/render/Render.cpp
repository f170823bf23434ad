/*
 * Holds the scene's drawable state and advances its timed parts; nothing here draws. Meshes are
 * generated in code or parsed from text, then handed out as shared const objects. Components enter
 * their RenderWorld's lists in OnEnable and leave in OnDisable, and ComponentDestroyed sweeps the
 * lists once more so that no dangling pointer stays behind. A MeshRenderer resolves its mesh on
 * first request, through the process-wide primitive cache or the world's cache of files by name.
 * Once per PostUpdate the world ages particles by the delta it is given and videos by unscaled
 * time.
 */
#include "engine/render/Render.h"

#include "engine/render/GltfSkin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace lb {

LB_REGISTER(Camera)
LB_REGISTER(MeshRenderer)
LB_REGISTER(Light)
LB_REGISTER(LightingConfigurations)
LB_REGISTER(WorldText)
LB_REGISTER(SpriteRenderer)
LB_REGISTER(LineRenderer)
LB_REGISTER(ParticleEffect)
LB_REGISTER(VideoPlayer)

// ------------------------------------------------------------------ shader inputs

namespace {
// Overwrites the first entry of that name or appends one, so names stay unique as long as entries
// are added through here.
void SetFloatIn(std::vector<FloatInput>& list, const std::string& name, float v) {
    for (auto& f : list)
        if (f.name == name) {
            f.value = v;
            return;
        }
    list.push_back({name, v});
}
// The pointer goes into the list and is good only until the list changes. Null tells an absent
// input from one stored as 0.
const FloatInput* FindFloat(const std::vector<FloatInput>& list, const std::string& name) {
    for (const auto& f : list)
        if (f.name == name) return &f;
    return nullptr;
}
void SetTextureIn(std::vector<TextureInput>& list, const std::string& name, const std::string& t) {
    for (auto& e : list)
        if (e.name == name) {
            e.texture = t;
            return;
        }
    list.push_back({name, t});
}
std::string GetTextureIn(const std::vector<TextureInput>& list, const std::string& name) {
    for (const auto& e : list)
        if (e.name == name) return e.texture;
    return {};
}
}  // namespace

void Material::SetFloat(const std::string& n, float v) { SetFloatIn(floats, n, v); }
// An absent input reads as 0, so callers that must tell the two apart ask HasFloat first.
float Material::GetFloat(const std::string& n) const {
    const FloatInput* f = FindFloat(floats, n);
    return f ? f->value : 0.0f;
}
bool Material::HasFloat(const std::string& n) const { return FindFloat(floats, n) != nullptr; }
void Material::SetTexture(const std::string& n, const std::string& t) {
    // The main texture lives in its own field and is kept out of `textures`; GetTexture makes the
    // same split, so the two must change together.
    if (n == "_MainTex") mainTexture = t;
    else SetTextureIn(textures, n, t);
}
std::string Material::GetTexture(const std::string& n) const { return n == "_MainTex" ? mainTexture : GetTextureIn(textures, n); }

void ImageEffect::SetFloat(const std::string& n, float v) { SetFloatIn(floats, n, v); }
float ImageEffect::GetFloat(const std::string& n) const {
    const FloatInput* f = FindFloat(floats, n);
    return f ? f->value : 0.0f;
}
// Unlike Material, an effect has no separate main texture field, so "_MainTex" is an ordinary
// entry in the list.
void ImageEffect::SetTexture(const std::string& n, const std::string& t) { SetTextureIn(textures, n, t); }
std::string ImageEffect::GetTexture(const std::string& n) const { return GetTextureIn(textures, n); }

// ------------------------------------------------------------------ meshes

std::pair<Vector3, Vector3> Mesh::Bounds() const {
    // An empty mesh gives two zero corners, the same answer as a single vertex at the origin.
    if (vertices.empty()) return {{}, {}};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices)
        for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
    return {lo, hi};
}

// Needs `normals` to be as long as `vertices`, since both are read with the same index.
void Mesh::FillMissingNormals() {
    // Comparing i + 2 with the size skips an incomplete last triangle and avoids the unsigned wrap
    // that size() - 2 would give on an empty list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        Vector3 fn = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]).Normalized();
        // A vertex shared by several triangles keeps the normal of the first one, because it is no
        // longer zero when the later ones come round.
        for (uint32_t k : {a, b, c})
            if (normals[k] == Vector3{}) normals[k] = fn;
    }
}

namespace {
std::shared_ptr<Mesh> NewMesh(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}
// Grows the three arrays together; the index of a vertex is valid in all of them only while they
// stay the same length.
void AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}
// Triangles of a grid of (cols + 1) x (rows + 1) vertices starting at `base`, wound clockwise
// seen from the outside (left-handed, as the renderer expects).
void GridIndices(Mesh& m, uint32_t base, int cols, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The cell's corners are a and b on this row, d and e on the next. With base 0 and one
            // column they are 0, 1, 2 and 3, giving triangles 0,2,1 and 1,2,3. Vertices must have
            // been added row by row, cols + 1 to a row.
            uint32_t a = base + r * (cols + 1) + c, b = a + 1, d = a + (cols + 1), e = d + 1;
            m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
        }
}
// A surface of revolution about y from a profile of (radius, height, normal-y) points.
void Lathe(Mesh& m, const std::vector<std::pair<Vector2, Vector2>>& profile, int segments) {
    // Taken before any vertex is added, so a surface can be appended to a mesh that already has
    // some.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    // The profile must run from low to high y for the triangles to face outwards, and needs at
    // least two points because v is divided by its size less one. Each ring has segments + 1
    // vertices: the last repeats the first one's position with u = 1 instead of 0, so the texture
    // does not run backwards across the seam.
    for (size_t r = 0; r < profile.size(); ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            float ca = std::cos(a), sa = std::sin(a);
            auto [p, n] = profile[r];
            AddVertex(m, {p.x * ca, p.y, p.x * sa}, Vector3{n.x * ca, n.y, n.x * sa}.Normalized(),
                      {static_cast<float>(s) / segments, static_cast<float>(r) / (profile.size() - 1)});
        }
    GridIndices(m, base, segments, static_cast<int>(profile.size()) - 1);
}
void Disc(Mesh& m, float y, float radius, bool up, int segments) {
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    Vector3 n = up ? Vector3::Up() : Vector3::Down();
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    // The rim's first point is repeated at the end, so the last triangle can use a + 1 like the
    // others without wrapping round.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        // The rim starts right after the centre vertex. Angles grow from x towards z, so the upper
        // face needs b before a and the lower face the reverse to be seen from its own side.
        uint32_t a = centre + 1 + s, b = a + 1;
        if (up) m.indices.insert(m.indices.end(), {centre, b, a});
        else m.indices.insert(m.indices.end(), {centre, a, b});
    }
}
}  // namespace

std::shared_ptr<const Mesh> Mesh::Box() {
    auto m = NewMesh("Box");
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face gets four vertices of its own, 24 in all, since a corner shared by three faces
    // could carry only one normal.
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // The choice of u above keeps it at right angles to n. For n = (0, 1, 0) the y axis would
        // make this product zero and collapse the face to a line, so x is used there.
        Vector3 v = Vector3::Cross(n, u);
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 1; ++i)
                AddVertex(*m, n * 0.5f + u * (i - 0.5f) + v * (j - 0.5f), n, {static_cast<float>(i), static_cast<float>(j)});
        GridIndices(*m, base, 1, 1);
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Sphere(int segments, int rings) {
    // Fewer than three segments or two rings would enclose no volume, so smaller requests are
    // raised rather than refused.
    segments = std::max(segments, 3), rings = std::max(rings, 2);
    auto m = NewMesh("Sphere");
    std::vector<std::pair<Vector2, Vector2>> profile;
    for (int r = 0; r <= rings; ++r) {
        // Latitude from the south pole to the north. With two rings the angles are -90, 0 and 90
        // degrees, giving the profile points (0, -0.5), (0.5, 0) and (0, 0.5).
        float a = -kPi / 2 + kPi * r / rings;
        Vector2 p{0.5f * std::cos(a), 0.5f * std::sin(a)};
        // On a sphere about the origin the position points along the normal, so it serves as both;
        // Lathe normalizes it.
        profile.push_back({p, p});
    }
    Lathe(*m, profile, segments);
    return m;
}

std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    auto m = NewMesh("Cylinder");
    // The wall is two rings with level normals. The discs bring their own rim vertices, which
    // keeps the edge between wall and cap sharp.
    Lathe(*m, {{{0.5f, -1}, {1, 0}}, {{0.5f, 1}, {1, 0}}}, segments);
    Disc(*m, 1, 0.5f, true, segments);
    Disc(*m, -1, 0.5f, false, segments);
    return m;
}

std::shared_ptr<const Mesh> Mesh::Capsule(int segments, int rings) {
    segments = std::max(segments, 3), rings = std::max(rings, 1);
    auto m = NewMesh("Capsule");
    std::vector<std::pair<Vector2, Vector2>> profile;
    for (int r = 0; r <= rings; ++r) {  // lower cap
        float a = -kPi / 2 + (kPi / 2) * r / rings;
        Vector2 n{std::cos(a), std::sin(a)};
        profile.push_back({{0.5f * n.x, -0.5f + 0.5f * n.y}, n});
    }
    // The equator is in the profile twice, ending the lower cap at y = -0.5 and starting this one
    // at 0.5. The strip Lathe puts between those two rings is the capsule's straight wall.
    for (int r = 0; r <= rings; ++r) {  // upper cap
        float a = (kPi / 2) * r / rings;
        Vector2 n{std::cos(a), std::sin(a)};
        profile.push_back({{0.5f * n.x, 0.5f + 0.5f * n.y}, n});
    }
    Lathe(*m, profile, segments);
    return m;
}

std::shared_ptr<const Mesh> Mesh::Plane(int cells) {
    cells = std::max(cells, 1);
    auto m = NewMesh("Plane");
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            // The size stays 10 x 10 and the texture covers it once whatever `cells` is; more
            // cells only divide it more finely.
            AddVertex(*m, {(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, Vector3::Up(), {u, v});
        }
    GridIndices(*m, 0, cells, cells);
    return m;
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    auto m = NewMesh("Quad");
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 1; ++i)
            AddVertex(*m, {i - 0.5f, j - 0.5f, 0}, Vector3::Back(), {static_cast<float>(i), static_cast<float>(j)});
    GridIndices(*m, 0, 1, 1);
    return m;
}

std::shared_ptr<const Mesh> Mesh::FromObj(const std::string& name, std::string_view text, std::string* error) {
    auto fail = [&](size_t line, const std::string& why) -> std::shared_ptr<const Mesh> {
        if (error) *error = name + ":" + std::to_string(line) + ": " + why;
        return nullptr;
    };
    // These pools hold what the file lists; the mesh gets a new vertex for each face corner,
    // because a corner may pair any position with any texture coordinate and normal.
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> tex;
    auto m = std::make_shared<Mesh>();
    m->name = name;
    std::istringstream in{std::string(text)};
    std::string lineText;
    size_t lineNo = 0;
    // False for a missing or malformed number and for one that is not finite, so neither can reach
    // the vertices.
    auto number = [](std::istringstream& s, float& out) { return static_cast<bool>(s >> out) && std::isfinite(out); };
    while (std::getline(in, lineText)) {
        ++lineNo;
        std::istringstream ls(lineText);
        std::string tag;
        // Blank lines and comments end here. Tags that none of the branches below know, such as
        // groups and materials, are passed over without an error.
        if (!(ls >> tag) || tag[0] == '#') continue;
        if (tag == "v" || tag == "vn") {
            Vector3 v;
            if (!number(ls, v.x) || !number(ls, v.y) || !number(ls, v.z)) return fail(lineNo, "expected three numbers");
            (tag == "v" ? pos : nrm).push_back(v);
        } else if (tag == "vt") {
            Vector2 v;
            if (!number(ls, v.x) || !number(ls, v.y)) return fail(lineNo, "expected two numbers");
            tex.push_back(v);
        } else if (tag == "f") {
            std::vector<uint32_t> corners;
            std::string corner;
            while (ls >> corner) {
                // Zero stands for a part left out, as OBJ counts from 1: "5//2" gives {5, 0, 2}
                // and "7" gives {7, 0, 0}.
                int idx[3] = {0, 0, 0};
                size_t part = 0, start = 0;
                // Runs one step past the last character so that the end of the corner closes its
                // last piece just as a slash would.
                for (size_t i = 0; i <= corner.size() && part < 3; ++i) {
                    if (i == corner.size() || corner[i] == '/') {
                        std::string_view piece(corner.data() + start, i - start);
                        if (!piece.empty()) {
                            auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), idx[part]);
                            // The number must use up the whole piece, so "3x" is refused instead
                            // of being read as 3.
                            if (ec != std::errc() || p != piece.data() + piece.size()) return fail(lineNo, "bad face index");
                        }
                        ++part;
                        start = i + 1;
                    }
                }
                // Positive indices count from 1 and negative ones back from the newest entry: with
                // 8 positions read, 1 becomes 0 and -1 becomes 7. The counts are those at this
                // line, so a face can only use what stands above it.
                auto resolve = [](int i, size_t count) -> long { return i > 0 ? i - 1 : static_cast<long>(count) + i; };
                long p = resolve(idx[0], pos.size()), t = resolve(idx[1], tex.size()), n = resolve(idx[2], nrm.size());
                // The position is required, while the other two are checked only when given.
                if (idx[0] == 0 || p < 0 || p >= static_cast<long>(pos.size())) return fail(lineNo, "face refers to a missing vertex");
                if (idx[1] != 0 && (t < 0 || t >= static_cast<long>(tex.size()))) return fail(lineNo, "face refers to a missing texture coordinate");
                if (idx[2] != 0 && (n < 0 || n >= static_cast<long>(nrm.size()))) return fail(lineNo, "face refers to a missing normal");
                corners.push_back(static_cast<uint32_t>(m->vertices.size()));
                m->vertices.push_back(pos[p]);
                m->uvs.push_back(idx[1] ? tex[t] : Vector2{});
                // A zero normal is the mark FillMissingNormals looks for once all faces are in.
                m->normals.push_back(idx[2] ? nrm[n] : Vector3{});
            }
            if (corners.size() < 3) return fail(lineNo, "a face needs three corners");
            // Fans the polygon out from its first corner: corners 0, 1, 2, 3 become 0,1,2 and
            // 0,2,3, keeping the file's winding.
            for (size_t i = 1; i + 1 < corners.size(); ++i) m->indices.insert(m->indices.end(), {corners[0], corners[i], corners[i + 1]});
        }
    }
    // Vertices without a face count as a failure too, reported at the last line read.
    if (m->indices.empty()) return fail(lineNo, "no faces");
    m->FillMissingNormals();
    return m;
}

// ------------------------------------------------------------------ components

static std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType t) {
    // Shared by every engine in the process and kept until it exits. The slots are indexed by
    // PrimitiveType, so a new primitive needs a larger array, a higher bound below and a case in
    // the switch.
    static std::shared_ptr<const Mesh> cache[7];
    int i = static_cast<int>(t);
    // Turns away None and values outside the enum before they can index the cache.
    if (i <= 0 || i >= 7) return nullptr;
    if (!cache[i]) {
        switch (t) {
            case PrimitiveType::Box: cache[i] = Mesh::Box(); break;
            case PrimitiveType::Sphere: cache[i] = Mesh::Sphere(); break;
            case PrimitiveType::Cylinder: cache[i] = Mesh::Cylinder(); break;
            case PrimitiveType::Capsule: cache[i] = Mesh::Capsule(); break;
            case PrimitiveType::Plane: cache[i] = Mesh::Plane(); break;
            case PrimitiveType::Quad: cache[i] = Mesh::Quad(); break;
            default: break;
        }
    }
    return cache[i];
}

const Mesh* MeshRenderer::mesh() const {
    // Once set, the mesh stays: changing `primitive` or `meshName` later has no effect until
    // SetMesh(nullptr) clears it. After a failed load this branch runs on every call, but LoadMesh
    // remembers the failure, so the file is not read or warned about again.
    if (!mesh_) {
        if (primitive != PrimitiveType::None) mesh_ = PrimitiveMesh(primitive);
        else if (!meshName.empty()) mesh_ = RenderWorld::Of(engine()).LoadMesh(meshName);
    }
    return mesh_.get();
}

// For components that need nothing but their place in a list. Each list is private to RenderWorld,
// so a class added here must also be its friend.
#define LB_RENDER_LIST(Class, list)                                                                         \
    void Class::OnEnable() { RenderWorld::Of(engine()).list.push_back(this); }                             \
    void Class::OnDisable() { RenderWorld::Remove(RenderWorld::Of(engine()).list, this); }
LB_RENDER_LIST(Camera, cameras_)
LB_RENDER_LIST(MeshRenderer, meshes_)
LB_RENDER_LIST(Light, lights_)
LB_RENDER_LIST(WorldText, texts_)
LB_RENDER_LIST(SpriteRenderer, sprites_)
LB_RENDER_LIST(LineRenderer, lines_)
#undef LB_RENDER_LIST

ImageEffect* Camera::FindEffect(const std::string& shader) {
    // The effect is found whether or not it is enabled. The pointer goes into `imageEffects` and
    // is lost when that vector grows or shrinks.
    for (auto& e : imageEffects)
        if (e.shader == shader) return &e;
    return nullptr;
}

Camera* Camera::main(Engine& engine) {
    // The list is in enable order, so among several tagged cameras the one enabled first wins.
    for (Camera* c : RenderWorld::Of(engine).cameras())
        if (c->object().CompareTag("MainCamera")) return c;
    return nullptr;
}

bool LightingConfigurations::Apply(const std::string& name) {
    const LightingConfiguration* chosen = nullptr;
    // The search runs to the end, so of two configurations with the same name the last is chosen.
    for (const auto& c : configurations)
        if (c.name == name) chosen = &c;
    if (!chosen) {
        engine().log().Warning("LightingConfigurations on " + object().Path() + ": no configuration \"" + name + "\"");
        return false;
    }
    auto contains = [](const auto& list, const auto* p) {
        for (const auto& r : list)
            if (r.Get() == p) return true;
        return false;
    };
    // Goes through the members of all configurations but tests each against the chosen one only,
    // so an item listed several times gets the same answer each time. If A lists lamps 1 and 2 and
    // B lists 2 and 3, applying B turns 1 off and 2 and 3 on. References without a target are
    // skipped.
    for (const auto& c : configurations) {
        for (const Ref<Light>& l : c.lights)
            if (Light* light = l.Get()) light->SetEnabled(contains(chosen->lights, light));
        for (const Ref<SceneObject>& o : c.objects)
            if (SceneObject* obj = o.Get()) obj->SetActive(contains(chosen->objects, obj));
    }
    RenderWorld::Of(engine()).settings().ambientColor = chosen->ambientColor;
    current = name;
    return true;
}

// ---- particles

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}
void ParticleEffect::OnEnable() { RenderWorld::Of(engine()).particles_.push_back(this); }
void ParticleEffect::OnDisable() { RenderWorld::Remove(RenderWorld::Of(engine()).particles_, this); }

void ParticleEffect::Play() {
    // Playing again while already playing does not restart the cycle; only a stopped effect starts
    // again from 0.
    if (!playing_) time_ = 0;
    playing_ = true;
}
void ParticleEffect::Stop() { playing_ = false; }
// Removes the live particles only; an effect that is playing goes on emitting.
void ParticleEffect::Clear() { births_.clear(); }
void ParticleEffect::Emit(int count) {
    // Births beyond maxParticles are dropped, not saved for later. Each is stamped with the
    // current clock, which never runs back, so the oldest is always at the front and expiry need
    // only look there.
    for (int i = 0; i < count && static_cast<int>(births_.size()) < maxParticles; ++i) births_.push_back(clock_);
}

void ParticleEffect::Advance(float dt) {
    if (dt <= 0) return;
    // The clock runs even when emission has stopped, as the remaining particles must still age and
    // die.
    clock_ += dt;
    if (playing_) {
        time_ += dt;
        emitCarry_ += emissionRate * dt;
        // Whole particles are emitted and the fraction is carried over. At 10 per second and steps
        // of 0.016 s each step adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        // Without the carry, such short steps would never emit.
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        // Ends emission only; isAlive stays true until the last particle has expired.
        if (!loop && time_ >= duration) playing_ = false;
    }
    while (!births_.empty() && clock_ - births_.front() >= lifetime) births_.pop_front();
}

// ---- video

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}
void VideoPlayer::OnEnable() { RenderWorld::Of(engine()).videos_.push_back(this); }
void VideoPlayer::OnDisable() {
    RenderWorld::Remove(RenderWorld::Of(engine()).videos_, this);
    // Disabling also pauses, and OnEnable does not start it again. The time is kept, so a later
    // Play goes on from the same place.
    playing_ = false;
}
void VideoPlayer::Play() { playing_ = true; }
void VideoPlayer::Pause() { playing_ = false; }
void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void VideoPlayer::Advance(double dt) {
    if (!playing_ || dt <= 0) return;
    time_ += dt;
    if (length > 0 && time_ >= length) {
        // The overshoot is carried into the next round: with a length of 2, a time of 2.03 becomes
        // 0.03, so loops do not drift.
        if (isLooping) time_ = std::fmod(time_, static_cast<double>(length));
        else time_ = length, playing_ = false;
    }
}

int64_t VideoPlayer::frameIndex() const {
    int64_t i = static_cast<int64_t>(std::floor(time_ * frameRate));
    // A finished clip stands exactly at its length, where the floor is one frame too far. With 2
    // seconds at 25 frames it gives 50, while the last frame is 49. The inner max keeps very short
    // clips at frame 0.
    if (length > 0) i = std::min<int64_t>(i, std::max<int64_t>(0, static_cast<int64_t>(std::ceil(length * frameRate)) - 1));
    return i;
}

std::string VideoPlayer::frameTexture() const {
    // Frames share eight names in turn, so frame 19 is shown as number 3, for instance
    // "TapeNoise/3".
    const int64_t i = std::max<int64_t>(0, frameIndex()) % kTextureFrames;
    return (clip.empty() ? std::string("TapeNoise") : clip) + "/" + std::to_string(i);
}

// The reference is to the player's own frame, which a later call overwrites once the index or size
// has changed.
const VideoFrame& VideoPlayer::CurrentFrame() {
    int64_t index = frameIndex();
    // Bounds the buffer and keeps both sides at least 1 whatever the fields hold.
    int w = std::clamp(width, 1, 4096), h = std::clamp(height, 1, 4096);
    if (frame_.index == index && frame_.width == w && frame_.height == h) return frame_;
    frame_.index = index;
    frame_.width = w;
    frame_.height = h;
    frame_.luminance.resize(static_cast<size_t>(w) * h);
    // Tape noise: grain, a brighter tracking band rolling down, and a few torn lines.
    uint64_t state = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(index) * 0xBF58476D1CE4E5B9ull;
    // The state is seeded from the frame index alone, so a given frame at a given size always has
    // the same picture. Adding or moving a call to this changes every pixel after it.
    auto next = [&] {
        state ^= state >> 30, state *= 0xBF58476D1CE4E5B9ull, state ^= state >> 27, state *= 0x94D049BB133111EBull,
            state ^= state >> 31;
        return state;
    };
    // Moves two rows a frame from just above the picture to just below it. At height 48 it goes
    // from -4 up to 50 and starts over after 28 frames; at both ends no row is near enough to be
    // lifted.
    int band = static_cast<int>((index * 2) % (h + 8)) - 4;
    for (int y = 0; y < h; ++y) {
        // About one row in 17 is torn, which shows as up to 50 added to its brightness; no pixel
        // moves sideways.
        int shift = (next() % 17 == 0) ? static_cast<int>(next() % 6) : 0;
        int lift = std::abs(y - band) < 3 ? 70 : 0;
        for (int x = 0; x < w; ++x) {
            int v = 40 + static_cast<int>(next() % 120) + lift + shift * 10;
            // The terms can add up to 159 + 70 + 50 = 279, which would wrap to a dark pixel in
            // eight bits without the cap.
            frame_.luminance[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::min(v, 255));
        }
    }
    return frame_;
}

// ------------------------------------------------------------------ settings and the world

bool RenderSettings::SetQualityLevel(int level, Log& log) {
    if (level < 0 || level >= static_cast<int>(qualityNames.size())) {
        log.Warning("Quality level " + std::to_string(level) + " is not in the list of " +
                    std::to_string(qualityNames.size()) + " levels; the quality stays " + std::to_string(quality_));
        return false;
    }
    quality_ = level;
    // Called after the level is stored, so the callback can already read it back, and also when
    // the level is the same as before.
    if (onQualityChanged) onQualityChanged(level);
    return true;
}

RenderWorld& RenderWorld::Of(Engine& e) {
    // The first caller creates the world, so components may enable in any order with no set-up
    // step.
    if (auto* w = e.GetSystem<RenderWorld>()) return *w;
    return e.AddSystem(std::make_unique<RenderWorld>(e));
}

int RenderWorld::targetFrameRate() const { return engine_.targetFrameRate; }
void RenderWorld::SetTargetFrameRate(int fps) { engine_.targetFrameRate = fps; }

std::vector<Camera*> RenderWorld::CamerasInDrawOrder() const {
    // Sorts a copy, since Camera::main relies on the enable order of the original. The stable sort
    // leaves cameras of equal depth in that order.
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::shared_ptr<const Mesh> RenderWorld::LoadMesh(const std::string& name) {
    for (auto& [n, m] : meshCache_)
        if (n == name) return m;
    std::shared_ptr<const Mesh> mesh;
    if (auto text = engine_.assets().ReadText(name)) {
        std::string error;
        const bool gltf = name.ends_with(".glb") || name.ends_with(".gltf");
        mesh = gltf ? Mesh::FromGltf(name, *text, &error) : Mesh::FromObj(name, *text, &error);
        if (!mesh) engine_.log().Warning("Mesh " + error);
    } else {
        engine_.log().Warning("Mesh \"" + name + "\" is missing from the content");
    }
    // Failures are stored as null too, which is why later requests stay silent and do not read the
    // content again.
    meshCache_.emplace_back(name, mesh);
    return mesh;
}

void RenderWorld::PostUpdate(float deltaTime) {
    for (ParticleEffect* p : particles_) p->Advance(deltaTime);
    double real = engine_.unscaledDeltaTime();
    for (VideoPlayer* v : videos_) v->Advance(real);
}

// The component's type is not known here, so every list is tried; removing one that is absent does
// nothing.
void RenderWorld::ComponentDestroyed(Component& c) {
    Remove(cameras_, &c), Remove(meshes_, &c), Remove(lights_, &c), Remove(texts_, &c);
    Remove(sprites_, &c), Remove(lines_, &c), Remove(particles_, &c), Remove(videos_, &c);
    // A skinned renderer can be in `meshes_` as well as here. Remove casts to Component, which
    // needs the full class and so the include of GltfSkin.h.
    Remove(skinned_, &c);
}

}  // namespace lb
