/*
 * Deals a random tile arrangement, turns both sets of tiles to match it and opens the box once the
 * states spell the target. Start fills idPassword and hands it to PasswordChecker, which must run
 * again after each change of a state. Run meanwhile picks the button to offer from the distance,
 * the aim, the held item and activeGame. Opening destroys the component, which ends all of this.
 */
#include "game/world/MiniGame.h"

#include "engine/physics/Colliders.h"
#include "game/framework/ObjectTools.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"

namespace game {

LB_REGISTER(MiniGame)

namespace {

// Angles of a tile by state: about x on the box, about z on the panel.
constexpr float kBoxAngle[] = {180, 90, 0, -90};
constexpr float kPanelAngle[] = {0, 90, 180, 270};

}  // namespace

// The mask keeps the index inside the table: 4 reads as 0 and -1 as 3.
float MiniGame::BoxAngle(int state) { return kBoxAngle[state & 3]; }
float MiniGame::PanelAngle(int state) { return kPanelAngle[state & 3]; }

void MiniGame::Start() {
    // The list can be filled from outside, so it is brought to nine entries before being indexed.
    idPassword.resize(kTiles, 0);
    Random& random = engine().random();
    // The first tile is 0 twice as often as 2 and never 1.
    const int first = random.Range(0, 3);
    // Draws of 0, 1 and 2 become 0, 0 and 2.
    idPassword[0] = first == 1 ? 0 : first;
    for (int i = 1; i < kTiles; ++i) idPassword[i] = random.Range(1, 3);
    PasswordChecker();
}

void MiniGame::PasswordChecker() {
    std::string digits;
    for (size_t i = 0; i < idPassword.size(); ++i) {
        int& state = idPassword[i];
        // A fourth quarter turn is the starting position again.
        if (state == 4) state = 0;
        if (state >= 0 && state < 4) {
            if (i < parts.size() && parts[i]) parts[i]->transform().SetLocalRotation(Quaternion::Euler(BoxAngle(state), 0, 0));
            if (i < uiParts.size() && uiParts[i])
                uiParts[i]->transform().SetLocalRotation(Quaternion::Euler(0, 0, PanelAngle(state)));
        }
        digits += std::to_string(state);
    }
    // The digits are joined in list order, so states 3, 0, 2 begin the string "302"; a list of
    // another length cannot match.
    if (digits == kTarget) Open();
}

void MiniGame::Open() {
    SetShown(buttonUI, false);
    SetShown(buttonPuzzle, false);
    if (animator) animator->SetBool("OpenGame", true);
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    SetShown(mainCanvas, true);
    if (playerItemCamera) playerItemCamera->SetEnabled(true);
    if (SceneObject* panel = gameCanvas.Get()) engine().Destroy(panel);
    object().SetTag("Untagged");
    engine().Destroy(this);
}

void MiniGame::Run() {
    if (!playerInteract || !inventor) return;
    const float distance = Vector3::Distance(transform().position(), playerInteract->transform().position());
    // Beyond this distance the animator rests and the buttons keep their last state.
    if (distance > kWatchDistance) {
        if (animator) animator->SetEnabled(false);
        return;
    }
    if (animator) animator->SetEnabled(true);
    const Collider* aimed = playerInteract->hit.collider();
    const bool aiming = aimed && aimed->object().tag() == object().tag();
    const std::string& held = inventor->tagItem;
    if (aiming && (held == Items::PartOfThePuzzle1 || held == Items::PartOfThePuzzle2)) {
        SetShown(buttonPuzzle, true);
        SetShown(buttonUI, false);
    } else {
        // With one tile fitted and no tile in hand, neither button shows.
        SetShown(buttonUI, aiming && activeGame == kFitted);
        SetShown(buttonPuzzle, false);
    }
}

}  // namespace game
