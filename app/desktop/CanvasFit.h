#pragma once
// Keeps every root canvas whole in any window shape. The game lays its canvases out for a
// landscape phone and scales them with the screen's height; in a tall window that pushes the
// corner buttons off the sides. Where the designed scaling would leave the canvas narrower (or
// lower) than its reference resolution, the canvas scales with that side instead, so nothing
// anchored to an edge leaves the screen; elsewhere the designed blend stays as it was.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace desktop {

class CanvasFit {
public:
    // Looks for new canvases every so many frames; a size change looks at once.
    static constexpr int64_t kScanFrames = 30;

    // Call after the UI system's screen size is set, before the frame's input is handled.
    void Apply(lb::Engine& engine);

    // A canvas laid out to fit every shape by itself (the front end's own overlay): never changed.
    void Leave(lb::Canvas* canvas);

    // The blend a canvas designed with `designed` gets on a screen of `screen` pixels.
    static float FittedMatch(lb::Vector2 reference, float designed, lb::Vector2 screen);

private:
    struct Kept {
        lb::Ref<lb::Canvas> canvas;
        float designed = 1;
    };
    std::vector<Kept> canvases_;
    std::vector<lb::Ref<lb::Canvas>> left_;
    lb::Vector2 size_{};
    int64_t scannedAt_ = -1;
};

}  // namespace desktop
