/*
 * Turns a prepared frame plan into OpenGL 3.3 draw calls, camera by camera, then lays the
 * interface over the result. A camera fills its shadow maps first, then draws opaque meshes,
 * transparent meshes, billboards, particles and lines, straight to the window or into an
 * off-screen target that is then stretched or run through image effects. Meshes, pictures,
 * rendered texts and effect programs are made on first use and cached; a periodic sweep, driven by
 * the frame counter, drops meshes and texts left unused. Init must succeed before Render, and the
 * GL context must be current for both and for destruction.
 */
#include "app/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/desktop/ShadowMaps.h"
#include "app/desktop/Sprites.h"
#include "app/desktop/Surfaces.h"

namespace desktop {

namespace {

// How far a picture with a real-time clock drifts per second, in picture heights.
constexpr float kPictureDrift = 0.1f;

// Position and normal leave in world space because lighting, fog and the tiling patterns all work
// there. The normal is not normalised here: interpolation across a triangle would shorten it
// again, so the fragment shader does it.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vColor = aColor;
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

// Lights: position.w is the type (0 directional, 1 point, 2 spot), direction.w the cosine of the
// spot's half angle, colour.a the range.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightDir[8];
uniform vec4 uLightColor[8];
uniform float uUnlit;
// greybox looks: 0 none; otherwise a tiling pattern laid in world space on the face's plane
uniform int uSurface;
uniform sampler2D uSurfaceTex;
uniform float uSurfaceTile;
uniform float uTime;
// Shadows of up to SHADOW_MAPS lights (their index in the list, -1 none), defined per program so
// that a view without shadow maps runs none of their code; then the darkness with distance.
#if SHADOW_MAPS > 0
uniform int uShadowLight0;
uniform mat4 uShadowMat0;
uniform sampler2DShadow uShadowMap0;
#endif
#if SHADOW_MAPS > 1
uniform int uShadowLight1;
uniform mat4 uShadowMat1;
uniform sampler2DShadow uShadowMap1;
#endif
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 frag;
float ShadowAt(sampler2DShadow map, mat4 m, vec3 n, vec3 lightPos) {
    // pushed off the surface by its distance from the light, against acne on far walls
    float offset = 0.01 + 0.006 * length(lightPos - vWorld);
    vec4 p = m * vec4(vWorld + n * offset, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec3 q = p.xyz / p.w * 0.5 + 0.5;
    if (q.z >= 1.0) return 1.0;
    // a filtered map compares its four nearest texels: soft edges in one read
    return texture(map, q);
}
void main() {
    vec4 base = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * uColor * vColor;
    if (uUnlit > 0.5) { frag = base; return; }
    vec3 n = normalize(vNormal);
    if (uSurface > 0) {
        vec3 a = abs(n);
        vec2 p = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
        if (uSurface == 4) p += vec2(0.05, 0.08) * uTime;  // water drifts
        float pattern = texture(uSurfaceTex, p / uSurfaceTile).r * 2.0;
        base.rgb *= pattern;
        // a wet sheen where the water faces up
        if (uSurface == 4 && a.y > 0.7) base.rgb += vec3(0.02, 0.05, 0.08) * pattern;
    }
    // rooms are boxes seen from inside: light the face the camera sees
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec3 light = uAmbient;
    // read once each, outside the loop: the software renderer runs every lane through every branch
#if SHADOW_MAPS > 0
    float shadow0 = ShadowAt(uShadowMap0, uShadowMat0, n, uLightPos[uShadowLight0].xyz);
#endif
#if SHADOW_MAPS > 1
    float shadow1 = ShadowAt(uShadowMap1, uShadowMat1, n, uLightPos[uShadowLight1].xyz);
#endif
    for (int i = 0; i < uLightCount; ++i) {
        vec3 L;
        float att = 1.0;
        if (uLightPos[i].w < 0.5) {
            L = -normalize(uLightDir[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = max(length(d), 1e-4);
            L = d / dist;
            float x = dist / uLightColor[i].a;
            // capped near the lamp: a ceiling a hand's width above a bulb stays a warm patch, not a white glare
            att = min(clamp(1.0 - x * x, 0.0, 1.0) / (1.0 + 25.0 * x * x) * 4.0, 1.6);
            if (uLightPos[i].w > 1.5) {
                float c = dot(-L, normalize(uLightDir[i].xyz));
                float edge = uLightDir[i].w;
                att *= smoothstep(edge, edge + (1.0 - edge) * 0.25, c);
            }
        }
        float lit = max(dot(n, L), 0.0) * att;
#if SHADOW_MAPS > 0
        if (i == uShadowLight0) lit *= shadow0;
#endif
#if SHADOW_MAPS > 1
        if (i == uShadowLight1) lit *= shadow1;
#endif
        light += uLightColor[i].rgb * lit;
    }
    // a soft shoulder above 0.6: a wall beside a lamp shows its own colour, not a white glare
    vec3 over = max(light - 0.6, 0.0);
    light = min(light, vec3(0.6)) + 0.4 * (1.0 - exp(-over / 0.4));
    float fog = length(uCameraPos - vWorld) * uFogDensity;
    frag = vec4(mix(uFogColor, base.rgb * light, exp(-fog * fog)), base.a);
}
)";

// One matrix serves all quads: the camera's view-projection for corners already in world space,
// that times a model matrix for billboards, and a pixel projection for the interface.
const char* kQuadVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so binding the white pixel gives a plain colour.
// Unlike the mesh shader, v is not flipped: the quads already pass v = 0 for their top edge.
const char* kQuadFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = texture(uTex, vUv) * vColor; }
)";

// A full-screen triangle from the vertex index; no buffers needed.
const char* kFullscreenVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
out vec4 frag;
void main() { frag = texture(_MainTex, vUv); }
)";

// The fragment code is linked with kFullscreenVs, so it takes vUv, and RunEffects gives it the
// picture so far as _MainTex on unit 0. Further samplers must also be listed in EffectTextures, or
// they read unit 0 too. The order of the table matters: EffectSourceFor picks entry 1 by its
// index.
struct EffectSource {
    const char* name;
    const char* fragment;
};

// The image effects the game's cameras use. Inputs are named as the game names them; the values
// come from the effect's float and texture inputs each frame.
const EffectSource kEffects[] = {
    {"CameraGlitch", R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform sampler2D _GlitchTex;
uniform sampler2D _OverlayTex;
uniform float _Intensity;
uniform float _ShowOverlay;
uniform float filterRadius;
uniform float flipUp;
uniform float flipDown;
uniform float displace;
uniform float scale;
uniform float _GlitchTexScaleX;
uniform float _GlitchTexScaleY;
uniform float _GlitchTexOffsetX;
uniform float _GlitchTexOffsetY;
uniform float _Time;
out vec4 frag;
void main() {
    vec2 uv = vUv;
    vec2 tiling = vec2(max(_GlitchTexScaleX, 0.01), max(_GlitchTexScaleY, 0.01));
    vec2 guv = vec2(uv.x, uv.y * max(scale, 0.01)) * tiling + vec2(_GlitchTexOffsetX, _GlitchTexOffsetY);
    vec4 glitch = texture(_GlitchTex, guv);
    float band = step(1.0 - flipDown, uv.y) + step(uv.y, flipUp);
    uv.x += (glitch.r - 0.5) * displace * _Intensity;
    uv.y = mix(uv.y, fract(uv.y + _Intensity * 0.1), clamp(band, 0.0, 1.0) * step(0.001, _Intensity));
    vec3 c = texture(_MainTex, uv).rgb;
    float r = filterRadius * 0.01 * _Intensity;
    c.r = texture(_MainTex, uv + vec2(r, 0.0)).r;
    c.b = texture(_MainTex, uv - vec2(r, 0.0)).b;
    vec3 over = texture(_OverlayTex, vUv + vec2(0.0, _Time)).rgb;
    c = mix(c, over, 0.25 * _ShowOverlay * _Intensity);
    frag = vec4(c, 1.0);
}
)"},
    {"VHS", R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform sampler2D _VHSTex;
uniform float _yScanline;
uniform float _xScanline;
uniform float _Time;
out vec4 frag;
void main() {
    vec2 uv = vUv;
    float dy = abs(uv.y - fract(_yScanline));
    if (dy < 0.02) uv.x += (0.02 - dy) * 2.0;
    float dx = abs(uv.x - fract(_xScanline));
    vec3 c = texture(_MainTex, uv).rgb;
    vec3 tape = texture(_VHSTex, uv + vec2(0.0, _Time)).rgb;
    c = mix(c, tape, 0.12 + 0.1 * step(dx, 0.01));
    c *= 0.92 + 0.08 * sin(uv.y * 800.0);
    frag = vec4(c, 1.0);
}
)"},
    {"Grayscale", R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform float _Amount;
out vec4 frag;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    frag = vec4(mix(c, vec3(l), clamp(_Amount, 0.0, 1.0)), 1.0);
}
)"},
    {"Vignette", R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform float _Intensity;
out vec4 frag;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    float d = distance(vUv, vec2(0.5));
    frag = vec4(c * (1.0 - clamp(_Intensity, 0.0, 1.0) * smoothstep(0.3, 0.75, d)), 1.0);
}
)"},
};

// Returns 0 on failure, with the shader freed and the driver's log in `error`, cut at 2047
// characters. On success `error` is left as it was, so a caller can reuse one string over several
// calls.
GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns a program the caller must delete, or 0 with the reason in `error`. Each failing path
// frees what was made before it.
GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; it lives until the program goes. Doing so before
    // the status check covers success and failure alike, and deleting the program later frees all
    // three.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Gives -1 when the program does not use the name. The glUniform calls ignore location -1, so
// callers can set inputs that a program lacks without checking.
GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Exact names win over the family match, so a new table entry with VHS in its name would be found
// before the fallback. A null result tells EffectProgram to warn and skip the effect.
const char* EffectSourceFor(const std::string& shader) {
    for (const auto& e : kEffects)
        if (shader == e.name) return e.fragment;
    // the tape look is found by its family name whatever the variant is called
    if (shader.find("VHS") != std::string::npos || shader.find("Vhs") != std::string::npos) return kEffects[1].fragment;
    return nullptr;
}

}  // namespace

// Makes no GL calls; everything that needs a context waits for Init.
GlRenderer::GlRenderer(TextLayout& text, std::string contentDir, lb::Log& log)
    : text_(text), contentDir_(std::move(contentDir)), log_(log) {}

// Must run while the context is still current. Texts that rendered to nothing are cached with
// texture 0, which glDeleteTextures ignores, so that loop needs no check.
GlRenderer::~GlRenderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : texts_) glDeleteTextures(1, &t.tex.id);
    for (auto& [k, p] : effects_)
        if (p) glDeleteProgram(p);
    for (Target& t : targets_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &particle_.id);
    for (Texture& t : surfaces_)
        if (t.id) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (GLuint p : meshPrograms_)
        if (p) glDeleteProgram(p);
    glDeleteProgram(quadProgram_);
    glDeleteProgram(copyProgram_);
}

// Lists the table's exact names in table order and touches no GL state. Tape variants that
// EffectSourceFor accepts by family name are not in it.
std::vector<std::string> GlRenderer::EffectNames() {
    std::vector<std::string> out;
    for (const auto& e : kEffects) out.emplace_back(e.name);
    return out;
}

// Links every program, then makes the shared buffers and built-in textures. On failure it returns
// false with the reason in `error`, which may be null; programs linked up to then are left to the
// destructor.
bool GlRenderer::Init(std::string* error) {
    // The version comes as major times ten plus minor: 3.3 is 33, and a 3.2 context gives 32 and
    // is reported as "3.2".
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                            std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    std::string why;
    // Builds one mesh program for each number of shadow maps, from none to kMaxMaps. The condition
    // looks at the program just linked, so the loop stops at the first failure and `why` keeps
    // that log.
    for (int maps = 0; maps <= ShadowMaps::kMaxMaps && (maps == 0 || meshPrograms_[maps - 1]); ++maps) {
        // GLSL wants #version before anything else, so the define cannot simply go in front. The
        // source's own version line is skipped by its length and written anew with the define
        // below it. That line must therefore stay exactly the same in kMeshFs and in both literals
        // here.
        const std::string fs = std::string("#version 330 core\n#define SHADOW_MAPS ") + std::to_string(maps) + "\n" +
                               (kMeshFs + std::strlen("#version 330 core\n"));
        meshPrograms_[maps] = Link(kMeshVs, fs.c_str(), why);
    }
    meshProgram_ = meshPrograms_[0];
    // From here each link is tried only if the one before it worked. A single check of the last
    // program then covers them all, and `why` belongs to the first that failed.
    if (meshPrograms_[ShadowMaps::kMaxMaps]) quadProgram_ = Link(kQuadVs, kQuadFs, why);
    if (quadProgram_) copyProgram_ = Link(kFullscreenVs, kCopyFs, why);
    GLuint depthProgram = copyProgram_ ? Link(ShadowMaps::kDepthVs, ShadowMaps::kDepthFs, why) : 0;
    if (!depthProgram) {
        if (error) *error = "the renderer's shaders do not compile: " + why;
        return false;
    }
    shadows_.Init(depthProgram);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    // The vertex array records this layout once: position at float 0, texture coordinate at 3,
    // colour at 5. It also remembers the buffer bound at each glVertexAttribPointer call, so
    // quadVbo_ has to be bound first. DrawQuads later changes only the buffer's contents. A change
    // to Vertex must be matched here.
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(5 * sizeof(float)));
    // A core profile draws nothing without a bound vertex array, even when the shader reads no
    // attributes, so the full-screen passes bind this empty one.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);

    // Stands in wherever a texture is missing or unwanted: multiplying by white leaves the
    // material or vertex colour as it is.
    Image w;
    w.width = w.height = 1;
    w.rgba = {255, 255, 255, 255};
    white_ = Upload(w, true);
    Image dot;
    dot.width = dot.height = 32;
    dot.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre lies between pixels 15 and 16, hence 15.5. Pixel (15, 15) is about 0.044
            // from it, so a is 0.956 and the stored alpha 232; pixel (0, 15) is 0.969 away and
            // ends at 0. Squaring makes the dot fade softly before its edge.
            float dx = (static_cast<float>(x) - 15.5f) / 16, dy = (static_cast<float>(y) - 15.5f) / 16;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &dot.rgba[static_cast<size_t>(y * 32 + x) * 4];
            // White in every pixel, even where alpha is 0, so the particle's own colour tints it
            // and filtering brings in no dark rim.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * a * 255);
        }
    particle_ = Upload(dot, false);
    // Starts at 1 because the shader takes surface 0 as no pattern; slot 0 gets no texture.
    for (int i = 1; i < kSurfaceCount; ++i) {
        surfaces_[i] = Upload(SurfacePattern(static_cast<Surface>(i)), true);
        glBindTexture(GL_TEXTURE_2D, surfaces_[i].id);
        // far floors fade to their average instead of shimmering; one level per pixel (no blend
        // between levels) keeps the software renderer as fast as with plain colours
        glGenerateMipmap(GL_TEXTURE_2D);
        // Replaces the plain linear filter set by Upload, which would never read the smaller
        // levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    }
    return true;
}

// Drawing code meets the same missing thing every frame, so each key is logged once in the
// renderer's life. Prefixes such as "png:", "tex:" and "fx:" keep a picture and an effect of the
// same name apart.
void GlRenderer::Warn(const std::string& key, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    log_.Warning(message);
}

// Expects four bytes per pixel, top row first. The new texture stays bound to the active unit and
// replaces what was there, so callers must bind their own textures after any call that may upload.
// The caller owns the returned id.
GlRenderer::Texture GlRenderer::Upload(const Image& img, bool repeat) {
    Texture t;
    t.width = img.width;
    t.height = img.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeat lets a picture tile or scroll past its edge. Clamping suits texts and the particle
    // dot, where filtering at the border would otherwise blend in the opposite side.
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

// Returns null for an empty name or when neither a file nor a generated sprite exists; callers
// then use the white pixel. Results stay cached until the renderer is destroyed, since Sweep
// leaves pictures alone.
const GlRenderer::Texture* GlRenderer::TextureFor(const std::string& name, bool warnIfMissing) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        Image img;
        std::error_code ec;
        for (const char* dir : {"textures/", "sprites/", ""}) {
            std::filesystem::path p = std::filesystem::path(contentDir_) / (std::string(dir) + name + ".png");
            // With the error code, a path that cannot be examined counts as absent instead of
            // throwing.
            if (!std::filesystem::is_regular_file(p, ec)) continue;
            std::string why;
            // The first file found ends the search even if it cannot be read; the generated sprite
            // is tried next, not the other folders.
            img = ReadPng(p.string(), &why);
            if (img.empty()) Warn("png:" + name, "Renderer: " + why + "; the drawn stand-in is used");
            break;
        }
        if (img.empty()) img = GeneratedSprite(name);
        Texture t;
        if (!img.empty()) t = Upload(img, true);
        else if (warnIfMissing)
            Warn("tex:" + name, "Renderer: no picture \"" + name + "\" in the content or among the drawn ones; plain colour instead");
        // A miss is stored too, with id 0, so the disk is searched once per name and not every
        // frame. A file added while the game runs is therefore not picked up.
        it = textures_.emplace(name, t).first;
    }
    return it->second.id ? &it->second : nullptr;
}

// The key holds everything that goes into the request, so a change in any of it renders a new
// picture. A counter that changes each frame adds an entry each time, and Sweep clears the old
// ones.
const GlRenderer::Texture* GlRenderer::TextFor(const std::string& text, const std::string& font, int pixelSize,
                                                int wrapWidth, int alignment, bool richText, lb::Color base) {
    std::string key = font;
    key += '|';
    key += std::to_string(pixelSize) + '|' + std::to_string(wrapWidth) + '|' + std::to_string(alignment) + '|' +
           (richText ? '1' : '0');
    char rgba[40];
    // Colours are compared to three decimals: 0.5001 and 0.5004 both become 0.500 and share one
    // picture, so a slow fade does not render a new text for every tiny step.
    std::snprintf(rgba, sizeof rgba, "|%.3f,%.3f,%.3f,%.3f|", base.r, base.g, base.b, base.a);
    key += rgba;
    // The text goes last so that a separator inside it cannot shift the fields after it.
    key += text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextRequest req;
        req.text = text;
        req.font = font;
        req.pixelSize = pixelSize;
        req.wrapWidth = wrapWidth;
        req.alignment = alignment;
        req.richText = richText;
        req.baseColor = base;
        Image img = text_.Render(req);
        TextTexture t;
        if (!img.empty()) t.tex = Upload(img, false);
        // An empty rendering is kept with id 0, which saves trying it again on each frame.
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return it->second.tex.id ? &it->second.tex : nullptr;
}

namespace {

// The attribute offsets in MeshFor (0, 3, 6 and 8) follow from the same order, so both must change
// together.
constexpr size_t kFloats = 12;  // position, normal, uv, colour

// Position, normal, texture coordinate and colour of each vertex, as the mesh shader reads them.
std::vector<float> VertexData(const lb::Mesh& mesh) {
    // The vertex count rules. Normals, texture coordinates or colours that are missing or too
    // short are filled with an upward normal, zero and white.
    const size_t n = mesh.vertices.size();
    std::vector<float> data(n * kFloats, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* d = &data[i * kFloats];
        d[0] = mesh.vertices[i].x;
        d[1] = mesh.vertices[i].y;
        d[2] = mesh.vertices[i].z;
        if (i < mesh.normals.size()) {
            d[3] = mesh.normals[i].x;
            d[4] = mesh.normals[i].y;
            d[5] = mesh.normals[i].z;
        } else {
            // The shader normalises this vector, and a zero vector has no direction, so up is
            // used.
            d[4] = 1;
        }
        if (i < mesh.uvs.size()) {
            d[6] = mesh.uvs[i].x;
            d[7] = mesh.uvs[i].y;
        }
        const lb::Color c = i < mesh.colors.size() ? mesh.colors[i] : lb::Color::White();
        d[8] = c.r, d[9] = c.g, d[10] = c.b, d[11] = c.a;
    }
    return data;
}

}  // namespace

// Cached by the mesh's address. Changed counts throw the entry away and build it anew; a changed
// revision alone sends the vertices again and keeps the index buffer; otherwise the entry is used
// as it is. Any call counts as a use for Sweep.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const lb::Mesh& mesh) {
    auto it = meshes_.find(&mesh);
    // a freed mesh's address may come back for another one: the counts tell them apart
    if (it != meshes_.end() && (it->second.vertexCount != mesh.vertices.size() ||
                                it->second.count != static_cast<GLsizei>(mesh.indices.size()))) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it != meshes_.end() && it->second.revision != mesh.revision) {
        // a skinned mesh moved its vertices: same layout, new contents, in fresh storage so the
        // driver need not wait for the frame still drawing the old ones
        const std::vector<float> data = VertexData(mesh);
        glBindBuffer(GL_ARRAY_BUFFER, it->second.vbo);
        // The vertex array refers to the buffer by name, so its layout stays valid when the
        // storage is replaced.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        it->second.revision = mesh.revision;
    }
    if (it == meshes_.end()) {
        GpuMesh g;
        const size_t n = mesh.vertices.size();
        const std::vector<float> data = VertexData(mesh);
        std::vector<uint32_t> indices;
        indices.reserve(mesh.indices.size());
        // With 5 vertices, an index of 7 becomes 0: the triangle is wrong but the draw stays
        // inside the buffer.
        for (uint32_t idx : mesh.indices) indices.push_back(idx < n ? idx : 0);  // never read past the vertices
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        // The index buffer binding belongs to the vertex array, so this must happen while g.vao is
        // bound. DrawMeshes then needs only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        auto attribute = [](GLuint index, GLint size, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, kFloats * sizeof(float), reinterpret_cast<void*>(offset * sizeof(float)));
        };
        attribute(0, 3, 0);
        attribute(1, 3, 3);
        attribute(2, 2, 6);
        attribute(3, 4, 8);
        // Unbound so that later buffer work cannot alter this mesh's recorded state.
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(indices.size());
        g.vertexCount = n;
        g.revision = mesh.revision;
        it = meshes_.emplace(&mesh, g).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

// Does nothing when the size already fits. Otherwise the GL names are kept and only their storage
// is replaced, with undefined contents. After a resize the window's framebuffer is bound, so
// callers bind the target after this call, not before.
void GlRenderer::EnsureTarget(Target& t, int width, int height) {
    if (t.fbo && t.width == width && t.height == height) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = width;
    t.height = height;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; without this line the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A result of 0 means the effect is to be skipped. It is cached like a success, so a broken or
// unknown effect is compiled and reported once.
GLuint GlRenderer::EffectProgram(const std::string& shader) {
    auto it = effects_.find(shader);
    if (it != effects_.end()) return it->second;
    GLuint program = 0;
    if (const char* src = EffectSourceFor(shader)) {
        std::string why;
        program = Link(kFullscreenVs, src, why);
        if (!program) Warn("fx:" + shader, "Renderer: the image effect \"" + shader + "\" does not compile (" + why + "); it is skipped");
    } else {
        Warn("fx:" + shader, "Renderer: no image effect named \"" + shader + "\" in this build; the camera's picture passes unchanged");
    }
    effects_[shader] = program;
    return program;
}

// Cameras are drawn in the plan's order, later ones over earlier ones, and the interface comes
// last. Showing the back buffer is left to the caller.
void GlRenderer::Render(const FramePlan& plan, double time) {
    // Advanced before any drawing, so whatever is used now carries this number and the sweep at
    // the end sees an age of 0.
    ++frame_;
    glViewport(0, 0, plan.width, plan.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rooms are seen from the inside and quads may face either way, so both sides of a triangle
    // are drawn.
    glDisable(GL_CULL_FACE);
    // Clearing is otherwise done per camera; without one, the last picture would stay under the
    // interface.
    if (plan.cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPlan& cam : plan.cameras) DrawCamera(cam, plan, time);
    DrawInterface(plan);
    if (frame_ % 120 == 0) Sweep();
}

void GlRenderer::DrawCamera(const CameraPlan& cam, const FramePlan& plan, double time) {
    // The shadow pass draws through the same mesh cache, so a mesh is uploaded once for both and
    // one that only casts a shadow still counts as used.
    shadows_.Render(cam, plan.quality, [this](const lb::Mesh& m) {
        const GpuMesh& g = MeshFor(m);
        return std::pair<GLuint, GLsizei>(g.vao, g.count);
    });
    // Selects the program compiled for just this many shadow maps; DrawMeshes and shadows_.Bind
    // both work on it.
    meshProgram_ = meshPrograms_[std::min<size_t>(cam.shadows.size(), ShadowMaps::kMaxMaps)];
    bool effects = false;
    // One working effect is enough to need the off-screen target. If all of them fail to compile,
    // the camera draws as if it had none.
    for (const lb::ImageEffect* e : cam.effects) effects = effects || EffectProgram(e->shader) != 0;
    // a lighter level draws the 3D view on fewer pixels and stretches it over the window
    const float scale = std::clamp(plan.quality.resolutionScale, 0.25f, 1.0f);
    // A 1280 by 720 window at scale 0.5 gives a 640 by 360 view. The minimum of 1 keeps a tiny
    // window from asking for an empty target.
    const int viewW = std::max(1, static_cast<int>(std::lround(static_cast<float>(plan.width) * scale)));
    const int viewH = std::max(1, static_cast<int>(std::lround(static_cast<float>(plan.height) * scale)));
    const bool scaled = viewW != plan.width || viewH != plan.height;
    if (effects || scaled) {
        EnsureTarget(targets_[0], viewW, viewH);
        glBindFramebuffer(GL_FRAMEBUFFER, targets_[0].fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, viewW, viewH);
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
    // glClear respects the depth mask, so writes must be on or the old depth would survive.
    glDepthMask(GL_TRUE);
    // When the camera asks for no colour clear and has no effects, the colours already in the
    // target stay and only the depth starts afresh.
    glClear((cam.clearColor || effects ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    glDisable(GL_BLEND);
    DrawMeshes(cam.opaque, cam, plan, time);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent things are still hidden by opaque ones but write no depth, so they cannot cut
    // holes into what is drawn after them. Their look then depends on the order of the list.
    // Billboards, particles and lines rely on the same state.
    glDepthMask(GL_FALSE);
    DrawMeshes(cam.transparent, cam, plan, time);

    // camera-facing axes for lines and particles
    const lb::Vector3 right{cam.view.at(0, 0), cam.view.at(0, 1), cam.view.at(0, 2)};
    // The first two rows of the view matrix's rotation are the camera's right and up directions in
    // world space.
    const lb::Vector3 up{cam.view.at(1, 0), cam.view.at(1, 1), cam.view.at(1, 2)};

    for (const BillboardItem& b : cam.billboards) {
        const Texture* tex = nullptr;
        float w = 1, h = 1;
        if (b.kind == BillboardKind::Sprite) {
            // The kind alone tells what `source` points to. Any kind other than a sprite or an
            // item label is taken as WorldText below, so a new kind needs its own branch.
            const auto* s = static_cast<const lb::SpriteRenderer*>(b.source);
            tex = TextureFor(s->sprite, true);
            // pictures are 100 pixels to the unit
            if (tex) w = static_cast<float>(tex->width) / 100.0f, h = static_cast<float>(tex->height) / 100.0f;
        } else if (b.kind == BillboardKind::ItemLabel) {
            DrawLabel(b, cam);
            continue;
        } else {
            const auto* t = static_cast<const lb::WorldText*>(b.source);
            // Rendered in white and tinted by the vertex colour, so a change of b.color needs no
            // new picture.
            tex = TextFor(t->text, t->font, 64, 0, 1, true, lb::Color::White());
            if (!tex) continue;
            const int lines = std::max(1, tex->height / 87);  // the line skip of Noto Sans at 64 px
            // A picture 174 px high counts as two lines; with a size of 2 the quad is 0.25 * 2 * 2
            // = 1 unit high. The width then follows from the picture's proportions.
            h = 0.25f * std::max(0.01f, t->size) * static_cast<float>(lines);
            w = h * static_cast<float>(tex->width) / static_cast<float>(std::max(1, tex->height));
        }
        lb::Color c = b.color;
        scratch_.clear();
        auto v = [&](float x, float y, float u, float vv) { scratch_.push_back({x, y, 0, u, vv, c.r, c.g, c.b, c.a}); };
        // Two triangles sharing a diagonal. v is 1 at the bottom because the first row of a
        // picture is its top.
        v(-w / 2, -h / 2, 0, 1);
        v(w / 2, -h / 2, 1, 1);
        v(w / 2, h / 2, 1, 0);
        v(-w / 2, -h / 2, 0, 1);
        v(w / 2, h / 2, 1, 0);
        v(-w / 2, h / 2, 0, 0);
        DrawQuads(scratch_, tex ? tex->id : white_.id, cam.viewProjection * b.model);
    }

    if (!cam.particles.empty()) {
        scratch_.clear();
        // Additive light gives the same sum in any order, so particles need no sorting and all go
        // in one draw.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        for (const ParticleItem& p : cam.particles) {
            for (int i = 0; i < p.count; ++i) {
                // each particle has its own direction and phase; age runs on the effect's clock
                uint32_t hsh = (static_cast<uint32_t>(i) + 1u) * 2654435761u ^ p.seed;
                // Each call moves the hash on and yields a value from 0 to 1. Nothing is stored
                // between frames: the same index and seed give the same numbers in the same order,
                // so adding or moving a call changes every particle after it.
                auto rnd = [&]() {
                    hsh ^= hsh << 13;
                    hsh ^= hsh >> 17;
                    hsh ^= hsh << 5;
                    return static_cast<float>(hsh & 0xFFFF) / 65535.0f;
                };
                float phase = rnd();
                // With time 3, lifetime 2 and phase 0.75 the sum is 2.25, so age is 0.25: a
                // quarter of the way out, size 0.07 and three quarters of the colour's alpha. At
                // age 1 the particle starts again from the origin.
                float age = std::fmod(p.time / p.lifetime + phase, 1.0f);
                // The upward part runs from 0.4 to 1.2, so all particles rise while spreading
                // sideways. Braces fix the order of the three calls.
                lb::Vector3 dir{rnd() * 2 - 1, rnd() * 0.8f + 0.4f, rnd() * 2 - 1};
                lb::Vector3 at = p.origin + dir * (age * 1.2f);
                float size = 0.08f * (1.0f - age * 0.5f);
                float alpha = p.color.a * (1.0f - age);
                lb::Vector3 rx = right * size, uy = up * size;
                auto corner = [&](lb::Vector3 q, float u, float vv) {
                    scratch_.push_back({q.x, q.y, q.z, u, vv, p.color.r, p.color.g, p.color.b, alpha});
                };
                lb::Vector3 a = at - rx - uy, b2 = at + rx - uy, c2 = at + rx + uy, d = at - rx + uy;
                corner(a, 0, 1), corner(b2, 1, 1), corner(c2, 1, 0), corner(a, 0, 1), corner(c2, 1, 0), corner(d, 0, 0);
            }
        }
        DrawQuads(scratch_, particle_.id, cam.viewProjection);
        // The lines below expect normal blending again.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    if (!cam.lines.empty()) {
        scratch_.clear();
        for (const LineItem& l : cam.lines) {
            lb::Vector3 dir = (l.end - l.start).Normalized();
            lb::Vector3 mid = (l.start + l.end) * 0.5f;
            // The line becomes a flat ribbon. The cross product is perpendicular to both the line
            // and the view of its middle, so the broad side faces the camera, with half the width
            // on either side.
            lb::Vector3 side = lb::Vector3::Cross(dir, (cam.position - mid).Normalized()).Normalized() * (l.width * 0.5f);
            // A line aimed straight at the camera has no such perpendicular; the camera's right
            // axis keeps it from collapsing.
            if (side.SqrMagnitude() == 0) side = right * (l.width * 0.5f);
            lb::Color c = l.color;
            auto corner = [&](lb::Vector3 q) { scratch_.push_back({q.x, q.y, q.z, 0.5f, 0.5f, c.r, c.g, c.b, c.a}); };
            corner(l.start - side), corner(l.end - side), corner(l.end + side);
            corner(l.start - side), corner(l.end + side), corner(l.start + side);
        }
        DrawQuads(scratch_, white_.id, cam.viewProjection);
    }
    glDepthMask(GL_TRUE);

    // The view may have been drawn smaller, but the steps below write to the whole window.
    glViewport(0, 0, plan.width, plan.height);
    if (effects) {
        // No separate stretching is needed on this path: the first effect samples the smaller
        // picture over the full window size.
        RunEffects(cam, targets_[0], time, plan.width, plan.height);
    } else if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[0].fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Blitting between rectangles of different size does the stretching, with linear filtering
        // to soften it.
        glBlitFramebuffer(0, 0, viewW, viewH, 0, 0, plan.width, plan.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Sets what all items share once, then only the per-object values. Blending and depth writes are
// the caller's choice, which lets the same code draw opaque and transparent lists.
void GlRenderer::DrawMeshes(const std::vector<DrawItem>& items, const CameraPlan& cam, const FramePlan& plan, double time) {
    if (items.empty()) return;
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(U(meshProgram_, "uViewProj"), 1, GL_FALSE, cam.viewProjection.data());
    glUniform3f(U(meshProgram_, "uCameraPos"), cam.position.x, cam.position.y, cam.position.z);
    glUniform3f(U(meshProgram_, "uAmbient"), plan.ambient.r, plan.ambient.g, plan.ambient.b);
    float pos[32], dir[32], col[32];
    // Eight is the size of the light arrays in kMeshFs; the two must agree. Lights beyond the
    // eighth in the camera's list are ignored.
    const int n = static_cast<int>(std::min<size_t>(cam.lights.size(), 8));
    for (int i = 0; i < n; ++i) {
        const LightItem& l = cam.lights[static_cast<size_t>(i)];
        // The shader tests these with thresholds: below 0.5 is directional, above 1.5 is a spot.
        float type = l.type == lb::LightType::Directional ? 0.0f : l.type == lb::LightType::Point ? 1.0f : 2.0f;
        float* p = pos + i * 4;
        float* d = dir + i * 4;
        float* c = col + i * 4;
        p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = type;
        d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = l.cosHalfAngle;
        c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = l.range;
    }
    glUniform1i(U(meshProgram_, "uLightCount"), n);
    if (n > 0) {
        glUniform4fv(U(meshProgram_, "uLightPos"), n, pos);
        glUniform4fv(U(meshProgram_, "uLightDir"), n, dir);
        glUniform4fv(U(meshProgram_, "uLightColor"), n, col);
    }
    glUniform1i(U(meshProgram_, "uTex"), 0);
    glUniform1i(U(meshProgram_, "uSurfaceTex"), 1);
    glUniform1f(U(meshProgram_, "uSurfaceTile"), kSurfaceTileMetres);
    // Wrapped before narrowing, so the float keeps fine steps in a long session: 5000.25 seconds
    // becomes 0.25.
    glUniform1f(U(meshProgram_, "uTime"), static_cast<float>(std::fmod(time, 1000.0)));
    glUniform3f(U(meshProgram_, "uFogColor"), plan.fog.r, plan.fog.g, plan.fog.b);
    glUniform1f(U(meshProgram_, "uFogDensity"), kFogDensity);
    shadows_.Bind(meshProgram_, cam);
    const GLint model = U(meshProgram_, "uModel"), normal = U(meshProgram_, "uNormalMat"), color = U(meshProgram_, "uColor"),
                unlit = U(meshProgram_, "uUnlit"), surface = U(meshProgram_, "uSurface");
    // Remembers the current pattern so that neighbouring items with the same surface skip the
    // switch. It has to match the uniform set just below.
    Surface bound = Surface::None;
    glUniform1i(surface, 0);
    for (const DrawItem& it : items) {
        if (it.surface != bound) {
            bound = it.surface;
            glUniform1i(surface, static_cast<int>(bound));
            if (bound != Surface::None) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, surfaces_[static_cast<size_t>(bound)].id);
            }
        }
        // Unit 0 must be active before TextureFor: a first use uploads and binds the picture, and
        // on unit 1 that would displace the surface pattern while `bound` still claims it is
        // there.
        glActiveTexture(GL_TEXTURE0);
        GpuMesh& g = MeshFor(*it.mesh);
        const lb::Material& m = *it.material;
        const Texture* tex = TextureFor(m.mainTexture, true);
        glBindTexture(GL_TEXTURE_2D, tex ? tex->id : white_.id);
        glUniformMatrix4fv(model, 1, GL_FALSE, it.model.data());
        glUniformMatrix3fv(normal, 1, GL_FALSE, it.normal.data());
        glUniform4f(color, m.color.r, m.color.g, m.color.b, std::clamp(m.color.a, 0.0f, 1.0f));
        const bool isUnlit = IsUnlit(m);
        glUniform1f(unlit, isUnlit ? 1.0f : 0.0f);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

// Draws a dark tab and then the name on it, as two separate quads because they use different
// textures.
void GlRenderer::DrawLabel(const BillboardItem& b, const CameraPlan& cam) {
    const Texture* tex = TextFor(b.label, "NotoSans-Regular", 48, 0, 1, false, lb::Color::White());
    // The text is looked up before the alpha test, so a faded label keeps its picture from being
    // swept.
    if (!tex || b.color.a <= 0.01f) return;
    // a line of text 9 cm high on a dark tab a little larger, so the name reads on any wall
    const float h = kLabelHeight * static_cast<float>(tex->height) / 65.0f;  // the line skip of Noto Sans at 48 px
    // A picture 130 px high holds two lines and makes h twice kLabelHeight; if it is 260 px wide,
    // w is four times kLabelHeight.
    const float w = h * static_cast<float>(tex->width) / static_cast<float>(std::max(1, tex->height));
    const float padX = kLabelHeight * 0.35f, padY = kLabelHeight * 0.12f;
    const lb::Color back = kLabelBackColor, fore{b.color.r, b.color.g, b.color.b, 1};
    // Applied to both quads, so tab and name fade together.
    const float alpha = b.color.a;
    // Overwrites scratch_, so each quad has to be drawn before the next is made.
    auto quad = [&](float hw, float hh, lb::Color c, float z) {
        scratch_.clear();
        auto v = [&](float x, float y, float u, float vv) { scratch_.push_back({x, y, z, u, vv, c.r, c.g, c.b, c.a * alpha}); };
        v(-hw, -hh, 0, 1), v(hw, -hh, 1, 1), v(hw, hh, 1, 0), v(-hw, -hh, 0, 1), v(hw, hh, 1, 0), v(-hw, hh, 0, 0);
    };
    const Mat4 mvp = cam.viewProjection * b.model;
    quad(w / 2 + padX, h / 2 + padY, back, 0);
    DrawQuads(scratch_, white_.id, mvp);
    quad(w / 2, h / 2, fore, -0.002f);  // towards the camera (its -z), clear of the tab
    DrawQuads(scratch_, tex->id, mvp);
}

// Draws a list of triangles, three vertices each, with one texture. Blending and depth state are
// left as the caller set them, and an empty list costs nothing.
void GlRenderer::DrawQuads(const std::vector<Vertex>& verts, GLuint texture, const Mat4& mvp) {
    if (verts.empty()) return;
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(U(quadProgram_, "uMVP"), 1, GL_FALSE, mvp.data());
    glUniform1i(U(quadProgram_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    // Each call gets new storage, so vertices that an earlier draw may still be reading are not
    // overwritten.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    glBindVertexArray(0);
}

// Pairs the location of each extra sampler the program really uses with a texture. It binds
// nothing for the pass itself; RunEffects does that afterwards.
std::vector<std::pair<GLint, GLuint>> GlRenderer::EffectTextures(const lb::ImageEffect& effect, GLuint program) {
    std::vector<std::pair<GLint, GLuint>> out;
    // texture inputs the effect has not been given still read something harmless
    for (const char* name : {"_GlitchTex", "_OverlayTex", "_VHSTex"}) {
        GLint loc = U(program, name);
        if (loc < 0) continue;
        std::string texName;
        for (const lb::TextureInput& t : effect.textures)
            if (t.name == name) texName = t.texture;
        // An input left empty falls back to a picture by sampler: _GlitchTex takes GlitchTexture,
        // the other two OverlayTexture. If the effect lists a name twice, the last one counts.
        if (texName.empty()) texName = std::string(name) == "_GlitchTex" ? "GlitchTexture" : "OverlayTexture";
        const Texture* tex = TextureFor(texName, true);
        // A missing picture still yields an entry, so the sampler gets its own unit and does not
        // fall back to unit 0, where the camera's picture is.
        out.emplace_back(loc, tex ? tex->id : white_.id);
    }
    return out;
}

// Chains the effects: each reads the picture of the one before and the last writes to the window.
// A texture must not be read while it is drawn to, so two targets take turns. Three passes go from
// target 0 to 1, back to 0, then to the window. At least one effect must have a program, as
// DrawCamera ensures; otherwise nothing reaches the window.
bool GlRenderer::RunEffects(const CameraPlan& cam, const Target& source, double time, int width, int height) {
    // Each pass covers every pixel and replaces it, so depth and blending play no part. Blending
    // stays off on return; the drawing code turns it on where it needs it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    std::vector<std::pair<const lb::ImageEffect*, GLuint>> passes;
    for (const lb::ImageEffect* e : cam.effects)
        if (GLuint p = EffectProgram(e->shader)) passes.emplace_back(e, p);
    GLuint input = source.color;
    int ping = 1;
    for (size_t i = 0; i < passes.size(); ++i) {
        const bool last = i + 1 == passes.size();
        if (last) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else {
            // In-between targets have the window's size even when the source is smaller. A resize
            // unbinds the framebuffer, hence the bind after it.
            EnsureTarget(targets_[ping], width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, targets_[ping].fbo);
        }
        const auto& [effect, program] = passes[i];
        glUseProgram(program);
        // Looked up before anything is bound: a first use uploads the picture, which binds it.
        const auto inputs = EffectTextures(*effect, program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, input);
        glUniform1i(U(program, "_MainTex"), 0);
        glUniform1f(U(program, "_Time"), static_cast<float>(std::fmod(time, 1000.0)));
        // Set after the clock, so an effect with its own _Time input overrides it. Names the
        // program does not use are ignored.
        for (const lb::FloatInput& f : effect->floats) glUniform1f(U(program, f.name.c_str()), f.value);
        // Unit 0 holds the incoming picture, so further textures start at 1.
        int unit = 1;
        for (const auto& [loc, id] : inputs) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, id);
            glUniform1i(loc, unit++);
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (!last) {
            input = targets_[ping].color;
            ping = ping == 1 ? 0 : 1;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    return true;
}

// Items are painted in list order with no depth test, so later ones cover earlier ones.
void GlRenderer::DrawInterface(const FramePlan& plan) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, plan.width, plan.height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel and y grows upward, which is why text aligned to the top is placed at
    // r.y + r.height - th below.
    const Mat4 ortho = Mat4::Ortho(static_cast<float>(plan.width), static_cast<float>(plan.height));
    for (const UiItem& item : plan.ui) {
        scratch_.clear();
        lb::Rect r = item.rect;
        lb::Color c = item.color;
        GLuint texture = white_.id;
        float u1 = 1;
        // Added to v at every corner, which slides the picture without moving its quad. This works
        // because pictures are uploaded with repeat wrapping: a clock of 5 seconds shifts it by
        // half its height.
        float scroll = 0;
        if (item.kind == UiItem::Solid) {
            // plain rectangle in its colour
        } else if (item.kind == UiItem::Picture) {
            const auto* img = static_cast<const lb::Image*>(item.graphic);
            if (const Texture* t = TextureFor(img->sprite, true)) texture = t->id;
            // The width and the right texture edge shrink together, so the picture is cropped and
            // not squeezed: a fill of 0.25 on 200 px shows the left quarter in 50 px.
            r.width *= item.fill;
            u1 = item.fill;
            // A picture given a real-time clock drifts down with it (noise over a frozen game).
            if (img->material.HasFloat("_UnscaledTime")) scroll = img->material.GetFloat("_UnscaledTime") * kPictureDrift;
        } else {
            const auto* text = static_cast<const lb::Text*>(item.graphic);
            // Text is rendered at its final size instead of being stretched: font size 14 at scale
            // 1.5 gives 21 px.
            const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * item.scale)));
            const int anchor = static_cast<int>(text->alignment);
            // The nine alignments run row by row from the top left: 5 gives h = 2 and v = 1, right
            // and middle.
            const int h = anchor % 3, v = anchor / 3;
            const Texture* t = TextFor(text->text, text->font, px, static_cast<int>(r.width), h, text->richText, c);
            if (!t) continue;
            // The colour is already in the rendered text; leaving it in the vertices too would
            // apply it twice.
            c = lb::Color::White();
            const float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
            float x = h == 0 ? r.x : h == 1 ? r.x + (r.width - tw) * 0.5f : r.x + r.width - tw;
            float y = v == 0 ? r.y + r.height - th : v == 1 ? r.y + (r.height - th) * 0.5f : r.y;
            // Whole pixels keep the letters sharp, since a half-pixel offset would blur them
            // through linear filtering.
            r = {std::round(x), std::round(y), tw, th};
            texture = t->id;
        }
        auto vert = [&](float x, float y, float u, float vv) {
            const lb::Vector2 p = item.Place({x, y});
            scratch_.push_back({p.x, p.y, 0, u, vv + scroll, c.r, c.g, c.b, c.a});
        };
        vert(r.x, r.y, 0, 1);
        vert(r.x + r.width, r.y, u1, 1);
        vert(r.x + r.width, r.y + r.height, u1, 0);
        vert(r.x, r.y, 0, 1);
        vert(r.x + r.width, r.y + r.height, u1, 0);
        vert(r.x, r.y + r.height, 0, 0);
        DrawQuads(scratch_, texture, ortho);
    }
    // Render's own clear for a plan without cameras does not set the depth mask, so it relies on
    // writes being on again.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Runs every 120 frames and drops texts unused for more than 120, so one lives between 121 and 240
// frames after its last use. Pictures and effect programs are kept.
void GlRenderer::Sweep() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.tex.id) glDeleteTextures(1, &it->second.tex.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // This also releases the buffers of meshes that no longer exist: their address serves only
        // as a key and is not followed. A mesh that comes back is simply uploaded again.
        if (frame_ - it->second.lastUsed > 600) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads the window's back buffer, so it belongs after Render and before the buffers are swapped,
// when the contents become undefined. The size should be the one that was drawn.
Image GlRenderer::ReadPixels(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(img.rgba.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL's first row is the bottom one while Image starts at the top: at height 720, row 0 comes
    // from raw row 719.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &img.rgba[static_cast<size_t>(y) * row]);
    // Blending leaves arbitrary alpha in the window, which would make the picture partly
    // transparent.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace desktop
