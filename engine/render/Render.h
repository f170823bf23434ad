#pragma once
// What the front end draws: cameras with image effects, meshes with materials, lights, world
// texts, sprites, lines, particles and video, plus the per-engine render settings (quality level,
// frame rate, screen sleep, ambient light). Headless, these only hold state and keep time.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace lb {

// A named float or texture input of a shader ("_Threshold", "_MainTex").
struct FloatInput {
    std::string name;
    float value = 0;
};
BOOST_DESCRIBE_STRUCT(FloatInput, (), (name, value))
struct TextureInput {
    std::string name;
    std::string texture;
};
BOOST_DESCRIBE_STRUCT(TextureInput, (), (name, texture))

struct Material {
    std::string shader = "Standard";
    Color color = Color::White();
    std::string mainTexture;  // also the "_MainTex" texture input
    std::vector<FloatInput> floats;
    std::vector<TextureInput> textures;

    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const;
    void SetTexture(const std::string& name, const std::string& texture);
    std::string GetTexture(const std::string& name) const;
};
BOOST_DESCRIBE_STRUCT(Material, (), (shader, color, mainTexture, floats, textures))

// A full-screen pass run on a camera's picture.
struct ImageEffect {
    std::string shader;
    bool enabled = true;
    std::vector<FloatInput> floats;
    std::vector<TextureInput> textures;

    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetTexture(const std::string& name, const std::string& texture);
    std::string GetTexture(const std::string& name) const;
};
BOOST_DESCRIBE_STRUCT(ImageEffect, (), (shader, enabled, floats, textures))

// Triangles with normals and texture coordinates, generated or loaded.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;      // per vertex, times the material's colour; empty: all white
    std::vector<uint32_t> indices;  // three per triangle
    // Bumped whenever the vertices change in place (a skinned mesh each frame it is drawn), so
    // whatever the front end keeps of the mesh is refreshed.
    uint64_t revision = 0;

    size_t triangleCount() const { return indices.size() / 3; }
    // Lowest and highest corners of the vertices.
    std::pair<Vector3, Vector3> Bounds() const;
    // Vertices that came without a normal (zero) get the normal of their triangle, as files that
    // leave normals out mean flat faces.
    void FillMissingNormals();

    // Unit-sized primitives centred on the origin (the plane is 10 x 10 and the quad 1 x 1, both
    // facing up and back respectively; the capsule is 2 high with radius 0.5).
    static std::shared_ptr<const Mesh> Box();
    static std::shared_ptr<const Mesh> Sphere(int segments = 24, int rings = 16);
    static std::shared_ptr<const Mesh> Cylinder(int segments = 24);
    static std::shared_ptr<const Mesh> Capsule(int segments = 24, int rings = 8);
    static std::shared_ptr<const Mesh> Plane(int cells = 10);
    static std::shared_ptr<const Mesh> Quad();
    // Wavefront OBJ text (v, vt, vn, f with polygons fanned into triangles). None, with the
    // reason and line in `error`, for text that is not a usable mesh.
    static std::shared_ptr<const Mesh> FromObj(const std::string& name, std::string_view text, std::string* error = nullptr);
    // A glTF 2.0 model (binary, or text with its buffers inside): the triangles of its default
    // scene, each coloured by its material's base colour and vertex colours. None, with the
    // reason in `error`, for a file that is not a usable model; a model never reads other files.
    static std::shared_ptr<const Mesh> FromGltf(const std::string& name, std::string_view bytes, std::string* error = nullptr);
};

enum class PrimitiveType { None, Box, Sphere, Cylinder, Capsule, Plane, Quad };
BOOST_DESCRIBE_ENUM(PrimitiveType, None, Box, Sphere, Cylinder, Capsule, Plane, Quad)

// ------------------------------------------------------------------ components

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // higher draws later
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    std::vector<ImageEffect> imageEffects;

    // The first effect with this shader, or none.
    ImageEffect* FindEffect(const std::string& shader);
    // The enabled camera tagged "MainCamera" on an active object, or none.
    static Camera* main(Engine& engine);

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(Camera, Component, (fieldOfView, nearClipPlane, farClipPlane, depth, backgroundColor, imageEffects), ())
};

class MeshRenderer : public Component {
public:
    PrimitiveType primitive = PrimitiveType::None;
    std::string meshName;  // a mesh file in the content, when not a primitive
    Material material;
    bool castShadows = true;

    // The mesh to draw: set in code, else the primitive, else the loaded file (none on failure).
    const Mesh* mesh() const;
    void SetMesh(std::shared_ptr<const Mesh> m) { mesh_ = std::move(m); }

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(MeshRenderer, Component, (primitive, meshName, material, castShadows), ())

private:
    mutable std::shared_ptr<const Mesh> mesh_;
};

enum class LightType { Directional, Point, Spot };
BOOST_DESCRIBE_ENUM(LightType, Directional, Point, Spot)

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    float flicker = 0;  // share of the light that wavers and drops out (a failing lamp); 0 steady

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(Light, Component, (type, color, intensity, range, spotAngle, flicker), ())
};

// One named configuration: the lights and objects on in it (the others it manages go off) and
// the ambient light.
struct LightingConfiguration {
    std::string name;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<SceneObject>> objects;
    Color ambientColor{0.2f, 0.2f, 0.2f, 1};
};
BOOST_DESCRIBE_STRUCT(LightingConfiguration, (), (name, lights, objects, ambientColor))

// Switches between named lighting set-ups ("AllLight", "OneLight", "TwoLight", "NoLight") in one
// call. Every light or object named by any configuration is managed by all of them.
class LightingConfigurations : public Component {
public:
    std::vector<LightingConfiguration> configurations;
    std::string current;

    // False (and a warning naming it) for an unknown configuration; nothing changes then.
    bool Apply(const std::string& name);

protected:
    void AllLight() { Apply("AllLight"); }
    void OneLight() { Apply("OneLight"); }
    void TwoLight() { Apply("TwoLight"); }
    void NoLight() { Apply("NoLight"); }

public:
    LB_COMPONENT(LightingConfigurations, Component, (configurations, current), (AllLight, OneLight, TwoLight, NoLight))
};

// A text in the 3D world (notes, the hint marker).
class WorldText : public Component {
public:
    std::string text;
    float size = 1;
    Color color = Color::White();
    std::string font = "NotoSans-Regular";

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(WorldText, Component, (text, size, color, font), ())
};

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(SpriteRenderer, Component, (sprite, color, sortingOrder), ())
};

// A straight line between two points (world space unless useWorldSpace is off).
class LineRenderer : public Component {
public:
    Vector3 start{};
    Vector3 end{0, 0, 1};
    float width = 0.05f;
    Color color = Color::Red();
    bool useWorldSpace = true;

    Vector3 worldStart() const { return useWorldSpace ? start : transform().TransformPoint(start); }
    Vector3 worldEnd() const { return useWorldSpace ? end : transform().TransformPoint(end); }

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(LineRenderer, Component, (start, end, width, color, useWorldSpace), ())
};

// Particles kept as counts and ages on game time (they stop at time scale 0).
class ParticleEffect : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;       // seconds of emission per cycle when not looping
    float emissionRate = 10;  // per second
    float lifetime = 1;
    int maxParticles = 1000;
    Color color = Color::White();

    void Play();
    void Stop();  // emission stops; live particles finish their lives
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !births_.empty(); }
    int particleCount() const { return static_cast<int>(births_.size()); }
    float time() const { return static_cast<float>(time_); }
    void Advance(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(ParticleEffect, Component, (playOnAwake, loop, duration, emissionRate, lifetime, maxParticles, color), ())

private:
    bool playing_ = false;
    double time_ = 0, clock_ = 0, emitCarry_ = 0;
    std::deque<double> births_;
};

struct VideoFrame {
    int width = 0, height = 0;
    int64_t index = -1;
    std::vector<uint8_t> luminance;  // width x height, row 0 at the top
};

// Plays a clip by name, or generated tape noise when it has none. Runs on real time, like audio.
class VideoPlayer : public Component {
public:
    std::string clip;  // empty: tape noise
    bool playOnAwake = true;
    bool isLooping = true;
    float frameRate = 25;
    float length = 0;  // seconds; 0: endless
    int width = 64, height = 48;

    void Play();
    void Pause();
    void Stop();  // rewinds
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // The frame shown at the current time.
    int64_t frameIndex() const;
    const VideoFrame& CurrentFrame();
    // The picture name the front end shows the current frame under: the clip (or "TapeNoise")
    // and the frame's place in a loop of kTextureFrames.
    static constexpr int kTextureFrames = 8;
    std::string frameTexture() const;
    void Advance(double realSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(VideoPlayer, Component, (clip, playOnAwake, isLooping, frameRate, length, width, height), ())

private:
    bool playing_ = false;
    double time_ = 0;
    VideoFrame frame_;
};

// ------------------------------------------------------------------ settings and the render world

enum class ScreenSleep { NeverSleep = -1, SystemSetting = -2 };

class SkinnedMeshRenderer;

class RenderSettings {
public:
    // Best first: a device starts on level 0, and the highest index is the lightest level.
    std::vector<std::string> qualityNames{"High", "Medium", "Low"};
    Color ambientColor{0.2f, 0.2f, 0.2f, 1};
    ScreenSleep sleepTimeout = ScreenSleep::SystemSetting;
    // The front end (re)applies the quality at once when told.
    std::function<void(int level)> onQualityChanged;
    // Whether the device runs full-screen image effects at all, and which packaged shaders it
    // has. Headless nothing is drawn and every effect only records its inputs, so without a
    // front end's answer every shader name counts as present.
    bool supportsImageEffects = true;
    std::function<bool(const std::string& shader)> hasShader;
    bool HasShader(const std::string& shader) const { return !hasShader || hasShader(shader); }

    int qualityLevel() const { return quality_; }
    // Applies immediately. An index outside the list is refused with a warning.
    bool SetQualityLevel(int level, Log& log);

private:
    int quality_ = 0;
};

// The lists the front end iterates: enabled components on active objects, in enable order.
class RenderWorld : public EngineSystem {
public:
    explicit RenderWorld(Engine& engine) : engine_(engine) {}
    static RenderWorld& Of(Engine& engine);
    SystemOrder order() const override { return SystemOrder::Render; }

    RenderSettings& settings() { return settings_; }
    int targetFrameRate() const;
    void SetTargetFrameRate(int fps);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<WorldText*>& worldTexts() const { return texts_; }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<ParticleEffect*>& particles() const { return particles_; }
    const std::vector<VideoPlayer*>& videos() const { return videos_; }
    // Also in meshRenderers(); the front end skins them before it draws.
    const std::vector<SkinnedMeshRenderer*>& skinnedMeshRenderers() const { return skinned_; }
    // Cameras by depth, lowest first.
    std::vector<Camera*> CamerasInDrawOrder() const;

    // A mesh file of the content (.obj, .glb or .gltf), loaded once; none (with one warning naming
    // the file) when it cannot be read.
    std::shared_ptr<const Mesh> LoadMesh(const std::string& name);

    void PostUpdate(float deltaTime) override;
    void ComponentDestroyed(Component& c) override;

private:
    friend class Camera;
    friend class MeshRenderer;
    friend class Light;
    friend class WorldText;
    friend class SpriteRenderer;
    friend class LineRenderer;
    friend class ParticleEffect;
    friend class VideoPlayer;
    friend class SkinnedMeshRenderer;
    template <class T>
    static void Remove(std::vector<T*>& list, const Component* c) {
        std::erase_if(list, [&](T* e) { return static_cast<const Component*>(e) == c; });
    }

    Engine& engine_;
    RenderSettings settings_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Light*> lights_;
    std::vector<WorldText*> texts_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleEffect*> particles_;
    std::vector<VideoPlayer*> videos_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<std::pair<std::string, std::shared_ptr<const Mesh>>> meshCache_;
};

}  // namespace lb
