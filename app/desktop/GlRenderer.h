#pragma once
// Submits a FramePlan with OpenGL 3.3 core: lit meshes with their materials, sprites and world
// texts, particles and lines, per-camera image effects as GLSL passes, then the interface.
// Needs a current GL context; everything here runs on the thread that owns it.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/Png.h"
#include "app/desktop/RenderPlan.h"
#include "app/desktop/ShadowMaps.h"
#include "app/desktop/Surfaces.h"
#include "app/desktop/TextLayout.h"
#include "engine/core/Log.h"

namespace desktop {

// Item names over the pick-ups: text in the colour the plan gives on a dark tab.
inline constexpr lb::Color kLabelBackColor{0.08f, 0.06f, 0.12f, 0.78f};
inline constexpr float kLabelHeight = 0.09f;  // metres, one line

class GlRenderer {
public:
    GlRenderer(TextLayout& text, std::string contentDir, lb::Log& log);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False (with the reason in `error`) when the context cannot run the renderer's shaders.
    bool Init(std::string* error);
    void Render(const FramePlan& plan, double unscaledTime);
    // The default framebuffer as drawn, row 0 at the top.
    Image ReadPixels(int width, int height);
    // Image effect shaders this renderer can run.
    static std::vector<std::string> EffectNames();

private:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        size_t vertexCount = 0;
        uint64_t revision = 0;
        int64_t lastUsed = 0;
    };
    struct TextTexture {
        Texture tex;
        int64_t lastUsed = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };

    GpuMesh& MeshFor(const lb::Mesh& mesh);
    const Texture* TextureFor(const std::string& name, bool warnIfMissing);
    const Texture* TextFor(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                           int alignment, bool richText, lb::Color base);
    Texture Upload(const Image& img, bool repeat);
    void DrawCamera(const CameraPlan& cam, const FramePlan& plan, double time);
    void DrawMeshes(const std::vector<DrawItem>& items, const CameraPlan& cam, const FramePlan& plan, double time);
    void DrawLabel(const BillboardItem& b, const CameraPlan& cam);
    void DrawQuads(const std::vector<Vertex>& verts, GLuint texture, const Mat4& mvp);
    void DrawInterface(const FramePlan& plan);
    bool RunEffects(const CameraPlan& cam, const Target& source, double time, int width, int height);
    // The pictures of an effect's texture inputs, by uniform location (uploaded on first use).
    std::vector<std::pair<GLint, GLuint>> EffectTextures(const lb::ImageEffect& effect, GLuint program);
    void EnsureTarget(Target& t, int width, int height);
    GLuint EffectProgram(const std::string& shader);
    void Warn(const std::string& key, const std::string& message);
    void Sweep();

    TextLayout& text_;
    std::string contentDir_;
    lb::Log& log_;
    // the mesh shader for 0, 1 and 2 shadow maps; meshProgram_ is the one the current view uses
    GLuint meshPrograms_[ShadowMaps::kMaxMaps + 1] = {};
    GLuint meshProgram_ = 0, quadProgram_ = 0, copyProgram_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0, emptyVao_ = 0;
    Texture white_, particle_;
    Texture surfaces_[kSurfaceCount];
    std::unordered_map<const lb::Mesh*, GpuMesh> meshes_;
    std::map<std::string, Texture> textures_;  // id 0: known to be missing
    std::unordered_map<std::string, TextTexture> texts_;
    std::map<std::string, GLuint> effects_;  // 0: unknown shader
    std::vector<std::string> warned_;
    Target targets_[2];
    ShadowMaps shadows_;
    int64_t frame_ = 0;
    std::vector<Vertex> scratch_;
    std::map<std::string, GLint> unused_;
};

}  // namespace desktop
