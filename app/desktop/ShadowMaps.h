#pragma once
// The depth pictures of the lights that cast shadows in a view: one map per planned shadow, drawn
// before the view, then read by the mesh shader with the depth comparison the GL does itself
// (filtered, that comparison gives soft edges for free on the software renderer as well).
#include <epoxy/gl.h>

#include <functional>
#include <utility>

#include "app/desktop/RenderPlan.h"

namespace desktop {

class ShadowMaps {
public:
    static constexpr int kMaxMaps = 2;
    // The mesh shader reads the maps from these texture units.
    static constexpr int kFirstUnit = 2;
    // The depth pass's shaders: positions only.
    static const char* const kDepthVs;
    static const char* const kDepthFs;
    // A mesh's vertex array and index count, uploaded when needed.
    using MeshLookup = std::function<std::pair<GLuint, GLsizei>(const lb::Mesh&)>;

    ShadowMaps() = default;
    ShadowMaps(const ShadowMaps&) = delete;
    ShadowMaps& operator=(const ShadowMaps&) = delete;
    ~ShadowMaps();

    // Takes the linked depth program.
    void Init(GLuint depthProgram);
    // Draws the view's shadow maps at the quality's size. Leaves the default framebuffer bound.
    void Render(const CameraPlan& cam, const RenderQuality& quality, const MeshLookup& meshFor);
    // Binds the view's maps and sets the shadow inputs of the mesh program made for that many.
    void Bind(GLuint meshProgram, const CameraPlan& cam) const;

private:
    struct Map {
        GLuint fbo = 0, depth = 0;
        int size = 0;
        bool soft = false;
    };
    void Ensure(Map& m, int size, bool soft);

    Map maps_[kMaxMaps];
    GLuint program_ = 0;
};

}  // namespace desktop
