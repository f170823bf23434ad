/*
 * Draws the depth map of each planned shadow, up to kMaxMaps, and hands the maps to the mesh
 * program. Init comes first, since Render does nothing without a program; then Render fills the
 * maps for a view, and Bind attaches those same maps by the same index before the view's meshes
 * are drawn. Framebuffers and textures are made on first use and kept from view to view, so a map
 * holds only the view rendered last.
 */
#include "app/desktop/ShadowMaps.h"

#include <algorithm>
#include <string>

namespace desktop {

const char* const ShadowMaps::kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0)); }
)";

const char* const ShadowMaps::kDepthFs = R"(#version 330 core
void main() {}
)";

// Needs the GL context to be current still. The program handed to Init is owned here and deleted
// too.
ShadowMaps::~ShadowMaps() {
    for (Map& m : maps_) {
        if (m.fbo) glDeleteFramebuffers(1, &m.fbo);
        if (m.depth) glDeleteTextures(1, &m.depth);
    }
    if (program_) glDeleteProgram(program_);
}

void ShadowMaps::Init(GLuint depthProgram) {
    program_ = depthProgram;
}

void ShadowMaps::Ensure(Map& m, int size, bool soft) {
    // Only a new size or filter gets past this; the texture then keeps its name and gets fresh
    // storage.
    if (m.fbo && m.size == size && m.soft == soft) return;
    if (!m.fbo) {
        glGenFramebuffers(1, &m.fbo);
        glGenTextures(1, &m.depth);
    }
    m.size = size;
    m.soft = soft;
    glBindTexture(GL_TEXTURE_2D, m.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // beyond the map's edge nothing is known to be in the way: lit
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 is the far plane, so the LEQUAL comparison passes there.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.depth, 0);
    // With no colour attachment, the framebuffer counts as complete only if no colour buffer is
    // named.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMaps::Render(const CameraPlan& cam, const RenderQuality& quality, const MeshLookup& meshFor) {
    if (cam.shadows.empty() || !program_) return;
    const int size = std::clamp(quality.shadowSize, 64, 4096);
    glUseProgram(program_);
    const GLint viewProj = glGetUniformLocation(program_, "uLightViewProj"), model = glGetUniformLocation(program_, "uModel");
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writing must be on before the maps are cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // slope-scaled offset keeps lit faces from shadowing themselves
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (size_t i = 0; i < cam.shadows.size() && i < kMaxMaps; ++i) {
        const ShadowItem& s = cam.shadows[i];
        Map& m = maps_[i];
        // Ensure may leave the default framebuffer bound, so the map's own is bound after it.
        Ensure(m, size, quality.softShadows);
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
        // The viewport stays at the map's size afterwards; the next pass must set its own.
        glViewport(0, 0, size, size);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, s.viewProjection.data());
        for (const DrawItem& it : s.casters) {
            const auto [vao, count] = meshFor(*it.mesh);
            glUniformMatrix4fv(model, 1, GL_FALSE, it.model.data());
            glBindVertexArray(vao);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// glUniform calls act on the program in use, so meshProgram must be current. Map 0 goes to unit 2,
// map 1 to unit 3.
void ShadowMaps::Bind(GLuint meshProgram, const CameraPlan& cam) const {
    const int count = static_cast<int>(std::min<size_t>(cam.shadows.size(), kMaxMaps));
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const ShadowItem& s = cam.shadows[static_cast<size_t>(i)];
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kFirstUnit + i));
        glBindTexture(GL_TEXTURE_2D, maps_[i].depth);
        glUniform1i(glGetUniformLocation(meshProgram, ("uShadowMap" + n).c_str()), kFirstUnit + i);
        glUniform1i(glGetUniformLocation(meshProgram, ("uShadowLight" + n).c_str()), static_cast<int>(s.light));
        glUniformMatrix4fv(glGetUniformLocation(meshProgram, ("uShadowMat" + n).c_str()), 1, GL_FALSE, s.viewProjection.data());
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace desktop
