/*
 * Feeds random parameters to an image effect on the object's camera. Start fills the shared shader
 * name and disables the component when the effect can't be used. The first LateUpdate adds the
 * effect through MakeMaterial; later frames find it again by shader name, and enabling or
 * disabling the component switches it along.
 */
#include "game/ui/CameraGlitch.h"

#include "engine/core/AppState.h"
#include "engine/ui/UI.h"

namespace game {

LB_REGISTER(CameraGlitch)

LB_APP_STATE_RESET([] { CameraGlitch::shader.clear(); })

ImageEffect* CameraGlitch::material() const {
    // Until MakeMaterial has run, an effect of the same name already on the camera is left alone.
    if (!made_) return nullptr;
    Camera* camera = GetComponent<Camera>();
    return camera ? camera->FindEffect(shader) : nullptr;
}

void CameraGlitch::Start() {
    const RenderSettings& settings = RenderWorld::Of(engine()).settings();
    if (shader.empty() && settings.HasShader(kShaderResource)) shader = kShaderResource;
    // Without it the camera's picture passes unchanged.
    if (!settings.supportsImageEffects || shader.empty() || !settings.HasShader(shader)) SetEnabled(false);
}

void CameraGlitch::OnEnable() {
    if (ImageEffect* m = material()) m->enabled = true;
}

void CameraGlitch::OnDisable() {
    if (ImageEffect* m = material()) m->enabled = false;
}

ImageEffect& CameraGlitch::MakeMaterial(Camera& camera) {
    // An effect already there under this name is reused, so the camera doesn't get a second one
    // from here.
    if (!camera.FindEffect(shader)) camera.imageEffects.push_back({shader});
    ImageEffect& m = *camera.FindEffect(shader);
    m.enabled = true;
    m.SetTexture("_GlitchTex", kGlitchTexture);
    const Vector2 screen = UISystem::Of(engine()).screenSize;
    // The scale is the number of repeats across the screen: 1024 pixels give 2.
    m.SetFloat("_GlitchTexScaleX", screen.x / kGlitchTexturePixels);
    m.SetFloat("_GlitchTexScaleY", screen.y / kGlitchTexturePixels);
    m.SetTexture("_OverlayTex", kOverlayTexture);
    made_ = true;
    return m;
}

void CameraGlitch::LateUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (!camera || shader.empty()) return;
    ImageEffect* m = material();
    Step(m ? *m : MakeMaterial(*camera), engine().deltaTime());
}

void CameraGlitch::Step(ImageEffect& m, float dt) {
    Random& random = engine().random();
    const float I = Intensity;
    m.SetFloat("_Intensity", I);
    m.SetFloat("_ShowOverlay", ShowOverlay ? 1.0f : 0.0f);
    // At zero Intensity the timers stand still, so the flicker branch below can't be relied on to
    // clear the last radius.
    if (I == 0) m.SetFloat("filterRadius", 0);

    // Intensity scales the passing of time: at 0.5, a wait of 0.5 takes a full second.
    glitchUp += dt * I;
    glitchDown += dt * I;
    flicker += dt * I;

    if (flicker > flickerTime) {
        m.SetFloat("filterRadius", random.Range(-3.0f, 3.0f) * I);
        m.SetFloat("_GlitchTexOffsetX", random.Range(-3.0f, 3.0f));
        m.SetFloat("_GlitchTexOffsetY", random.Range(-3.0f, 3.0f));
        flicker = 0;
        flickerTime = random.Value();
    }
    if (glitchUp > glitchUpTime) {
        // Most rolls at Intensity 1 or less fail this test and put the value back to 0.
        m.SetFloat("flipUp", random.Value() < I * 0.1f ? random.Value() * I : 0.0f);
        glitchUp = 0;
        glitchUpTime = random.Value() / 10;
    }
    if (glitchDown > glitchDownTime) {
        m.SetFloat("flipDown", random.Value() < I * 0.1f ? 1 - random.Value() * I : 1.0f);
        glitchDown = 0;
        glitchDownTime = random.Value() / 10;
    }
    // Rolled on each step without a timer, so a displacement lasts only until the next roll that
    // fails.
    if (random.Value() < I * 0.05f) {
        m.SetFloat("displace", random.Value() * I);
        m.SetFloat("scale", 1 - random.Value() * I);
    } else {
        m.SetFloat("displace", 0);
    }
}

}  // namespace game
