/*
 * Corrects the width-or-height blend of root canvases so that their reference area fits the
 * current screen. Apply collects canvases now and then, remembers the blend each one had when
 * first seen, and writes a fitted value computed from it on every call. Canvases passed to Leave
 * are skipped; call it before Apply first sees them, since it does not restore a blend already
 * changed.
 */
#include "app/desktop/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// Blends the two side ratios in log space, then checks the canvas size that results. With a
// 1920x1080 reference, a blend of 1 and a 1080x1920 screen, the scale is 1.78 and the width only
// 607 units, so the answer is 0.
float CanvasFit::FittedMatch(lb::Vector2 reference, float designed, lb::Vector2 screen) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return designed;
    const float m = std::clamp(designed, 0.0f, 1.0f);
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    const float scale = std::exp2(lw + (lh - lw) * m);
    // 0.5 % of slack, so a window a pixel off its reference shape keeps the designed blend
    if (screen.x / scale < reference.x * 0.995f) return 0;
    if (screen.y / scale < reference.y * 0.995f) return 1;
    return designed;
}

void CanvasFit::Leave(lb::Canvas* canvas) {
    if (!canvas) return;
    left_.emplace_back(canvas);
    std::erase_if(canvases_, [&](const Kept& k) { return k.canvas == canvas; });
}

void CanvasFit::Apply(lb::Engine& engine) {
    const lb::Vector2 screen = lb::UISystem::Of(engine).screenSize;
    const bool resized = screen.x != size_.x || screen.y != size_.y;
    const int64_t frame = engine.frameCount();
    // The last test catches a frame counter that has gone back, which would otherwise put off the
    // next scan.
    if (resized || scannedAt_ < 0 || frame - scannedAt_ >= kScanFrames || frame < scannedAt_) {
        scannedAt_ = frame;
        std::erase_if(canvases_, [](const Kept& k) { return !k.canvas; });
        for (lb::Canvas* c : engine.FindObjectsOfType<lb::Canvas>()) {
            if (!c->isRootCanvas()) continue;
            if (std::any_of(left_.begin(), left_.end(), [&](const lb::Ref<lb::Canvas>& l) { return l == c; })) continue;
            auto it = std::find_if(canvases_.begin(), canvases_.end(), [&](const Kept& k) { return k.canvas == c; });
            // The blend is stored once, before the loop below overwrites it; reading it again
            // later would take a fitted value for the designed one.
            if (it == canvases_.end()) canvases_.push_back({lb::Ref<lb::Canvas>(c), c->matchWidthOrHeight});
        }
    }
    size_ = screen;
    for (Kept& k : canvases_)
        if (lb::Canvas* c = k.canvas.Get()) c->matchWidthOrHeight = FittedMatch(c->referenceResolution, k.designed, screen);
}

}  // namespace desktop
