/*
 * Chooses the television picture anew each frame from the dialogue system's state and writes it to
 * the screen's material and the caption. Run advances the clock, starts a cut when dialogId
 * changes, and passes what Pick returns to Show. The animated pictures are names made of a prefix
 * and a frame number taken from the clock.
 */
#include "game/flow/TvBroadcast.h"

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/flow/DialogueStartSystem.h"

namespace game {

LB_REGISTER(TvBroadcast)

void TvBroadcast::OnEnabled() {
    clock_ = 0;
    cut_ = 0;
    // -1 means no line has been seen yet, so the first dialogId observed sets off no cut.
    lastLine_ = -1;
}

void TvBroadcast::OnDisabled() {
    if (WorldText* c = caption.Get()) c->text.clear();
}

void TvBroadcast::Run() {
    clock_ += engine().deltaTime();
    cut_ -= engine().deltaTime();
    const DialogueStartSystem* dialogue = dialogueStartSystem.Get();
    if (!dialogue) {
        Show(kStatic + std::to_string(static_cast<int>(clock_ / kStaticFrameSeconds) % kStaticFrames), "");
        return;
    }
    if (dialogue->dialogId != lastLine_) {
        if (lastLine_ >= 0) cut_ = kCutSeconds;
        lastLine_ = dialogue->dialogId;
    }
    const Text* subtitle = dialogue->textUI.Get();
    const std::string picture = Pick(*dialogue);
    // Only the clown's pictures carry a caption; rfind limited to position 0 tests whether the
    // name begins with the prefix.
    Show(picture, picture.rfind(kClown, 0) == 0 && subtitle ? subtitle->PlainText() : "");
}

std::string TvBroadcast::Pick(const DialogueStartSystem& dialogue) {
    // At 0.32 seconds the division gives 5.33, cut to 5, and 5 % 4 picks frame 1.
    const std::string snow = kStatic + std::to_string(static_cast<int>(clock_ / kStaticFrameSeconds) % kStaticFrames);
    // dialogId is the next line to start: 0 while the first is awaited.
    if (dialogue.dialogId == 0) return kTestCard;
    if (dialogue.dialogId > kSignalLostLine || dialogue.dialogFalse || cut_ > 0) return snow;
    AudioSource* voice = dialogue.audioSource.Get();
    // A pause in the voice also shows snow, even when the line has not changed.
    if (!voice || !voice->isPlaying()) return snow;
    return kClown + std::to_string(static_cast<int>(clock_ / kMouthSeconds) % 2);
}

void TvBroadcast::Show(const std::string& picture, const std::string& words) {
    frame = picture;
    if (MeshRenderer* r = screen.Get()) {
        r->material.mainTexture = picture;
        r->material.color = Color::White();
    }
    if (WorldText* c = caption.Get()) c->text = words;
}

}  // namespace game
