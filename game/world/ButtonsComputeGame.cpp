/*
 * Turns the slider position into a hole number and uses it in two ways: SetPunch aims the marker
 * and hammer, and a press strikes the head there. A strike reads the head's state, changes the
 * score in ComputeGame, replays an effect at the hole and may end the game with a win.
 */
#include "game/world/ButtonsComputeGame.h"

#include "game/world/ComputeGame.h"
#include "game/world/GameHead.h"

namespace game {

LB_REGISTER(ButtonsComputeGame)

void ButtonsComputeGame::SetParts(const Parts& p) {
    gameHeads.assign(p.gameHeads.begin(), p.gameHeads.end());
    pointPunch.assign(p.pointPunch.begin(), p.pointPunch.end());
    audioSource = p.audioSource;
    punch = p.punch;
    bomb = p.bomb;
    notPunch = p.notPunch;
    slider = p.slider;
    computeGame = p.computeGame;
    isButton = p.isButton;
    hammerAnim = p.hammerAnim;
    gamePoint = p.gamePoint;
    explosionBomb = p.explosionBomb;
}

namespace {

// On the screen the effect and the markers are interface rectangles, which are placed by their
// anchors rather than by their transforms.
void MoveTo(SceneObject& effect, const SceneObject& at) {
    effect.transform().SetPosition(at.transform().position());
    RectTransform* to = effect.GetComponent<RectTransform>();
    const RectTransform* from = at.GetComponent<RectTransform>();
    // Anchors are measured against the parent, so copying them gives the same place only when both
    // share one.
    if (to && from && effect.parent() == at.parent()) {
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->anchoredPosition = from->anchoredPosition;
    }
}

}  // namespace

// Rounds to the nearest hole, so a slider at 1.8 selects hole 2; callers check the range.
int ButtonsComputeGame::Selected() const { return static_cast<int>(Mathf::Round(slider->value())); }

void ButtonsComputeGame::OnPointerDown(const PointerEventData&) {
    if (!isButton) return;
    if (hammerAnim) hammerAnim->SetTrigger("Punch");
    const int hole = Selected();
    if (hole < 0 || static_cast<size_t>(hole) >= gameHeads.size() || !gameHeads[static_cast<size_t>(hole)]) return;
    GameHead& head = *gameHeads[static_cast<size_t>(hole)];
    ComputeGame& game = *computeGame;
    auto play = [&](const std::shared_ptr<AudioClip>& clip) {
        if (audioSource && clip) audioSource->PlayOneShot(clip);
    };

    if (head.isEnable != GameHead::Up) {
        play(notPunch);
    } else {
        SceneObject* effect = nullptr;
        if (head.isBomb == 1) {
            play(bomb);
            // Hits and bombs both move the score by 5, so it stays a multiple of 5 and this test
            // stops it at 0.
            if (game.score != 0) game.score -= kHitScore;
            effect = explosionBomb.Get();
        } else {
            play(punch);
            game.score += kHitScore;
            effect = gamePoint.Get();
        }
        // Hidden and shown again so that the effect starts over at the hole.
        if (effect) {
            effect->SetActive(false);
            if (static_cast<size_t>(hole) < pointPunch.size())
                if (SceneObject* at = pointPunch[static_cast<size_t>(hole)].Get()) MoveTo(*effect, *at);
            effect->SetActive(true);
        }
        // Putting the head down at once makes a second press on it a miss, so one appearance
        // cannot score twice.
        head.isEnable = GameHead::Down;
    }
    if (game.score == ComputeGame::kWinScore) game.Win();
}

// An index that matches no marker hides them all, but the hammer still receives it.
void ButtonsComputeGame::SetPunch() {
    const int hole = Selected();
    for (size_t i = 0; i < pointPunch.size(); ++i)
        if (pointPunch[i]) pointPunch[i]->SetActive(static_cast<int>(i) == hole);
    if (hammerAnim) hammerAnim->SetInteger("PunchId", hole);
}

}  // namespace game
