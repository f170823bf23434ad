#pragma once
// What the television shows while the introduction plays: a test card before the host comes on,
// the clown's face talking while a line is spoken (its words as a caption along the bottom),
// snow between lines, and only snow once the last line starts, after a skip too. It runs while
// the lit screen is shown.
#include <string>

#include "engine/render/Render.h"
#include "game/framework/MonoCache.h"

namespace game {

class DialogueStartSystem;

class TvBroadcast : public MonoCache {
public:
    static constexpr const char* kTestCard = "BroadcastTestCard";
    static constexpr const char* kStatic = "BroadcastStatic";  // 0..3
    static constexpr const char* kClown = "BroadcastClown";    // 0 mouth shut, 1 open
    static constexpr int kStaticFrames = 4;
    static constexpr float kStaticFrameSeconds = 0.06f;
    static constexpr float kMouthSeconds = 0.14f;
    // Each new line cuts in through a moment of snow.
    static constexpr float kCutSeconds = 0.3f;
    static constexpr int kSignalLostLine = 18;

    Ref<DialogueStartSystem> dialogueStartSystem;
    Ref<MeshRenderer> screen;
    Ref<WorldText> caption;  // may be empty; emptied when the screen goes dark
    std::string frame;       // the picture on the screen now

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Run() override;

private:
    std::string Pick(const DialogueStartSystem& dialogue);
    void Show(const std::string& picture, const std::string& words);

    float clock_ = 0;
    float cut_ = 0;
    int lastLine_ = -1;

public:
    LB_COMPONENT(TvBroadcast, MonoCache, (dialogueStartSystem, screen, caption, frame), ())
};

}  // namespace game
