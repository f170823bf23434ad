/*
 * Builds the bot's picture of the game afresh on each call and keeps nothing between calls. Read
 * gathers the player's pose, hands, balloons, aim and the clown into a BotView; ItemsInSight works
 * from that view's eye and yaw, so Read has to run first. Both use the same ray test to decide
 * whether something is in sight. Parts of the player that are not found leave the view's defaults
 * in place.
 */
#include "game/bot/BotPerception.h"

#include <cmath>

#include "engine/scenario/Scenario.h"
#include "game/death/HealthManager.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"

namespace game::bot {

using namespace lb;

namespace {

// Something is seen when nothing solid stands between the eye and it.
bool InSight(Engine&, Vector3 eye, Vector3 point, const SceneObject& thing) {
    Vector3 d = point - eye;
    const float length = d.Magnitude();
    // At almost no distance there is no direction for the ray, and the division below would break
    // down.
    if (length < 0.01f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(eye, d / length, hit, length)) return true;
    for (const SceneObject* o = hit.object(); o; o = o->parent())
        if (o == &thing) return true;
    // A hit just short of the point still counts, as the thing may rest against what was hit: with
    // the point 5 away, a hit at 4.9 passes and one at 4.8 blocks the view.
    return hit.distance > length - 0.15f;
}

// The player's own parts, even while the player is switched off in a bed or locker (the screen still
// shows its balloons, tickets and hands then).
template <class T>
T* PlayerPart(Engine& e) {
    if (T* t = e.FindObjectOfType<T>()) return t;
    if (Scene* s = e.activeScene())
        for (SceneObject* root : s->Roots())
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

}  // namespace

std::vector<BotSighting> BotPerception::ItemsInSight(const BotView& view) const {
    std::vector<BotSighting> seen;
    const float yaw = view.yaw * 0.0174533f;
    const Vector3 look{std::sin(yaw), 0, std::cos(yaw)};
    const Inventor* hands = engine_.FindObjectOfType<Inventor>();
    const SceneObject* player = hands ? &hands->object() : nullptr;
    for (NameObject* label : engine_.FindObjectsOfType<NameObject>()) {
        SceneObject& o = label->object();
        // Only what lies about, not the models in the player's hands.
        bool held = false;
        // Climbs from the label to its root. When no Inventor is found, player is null and nothing
        // counts as held.
        for (const SceneObject* p = &o; p && !held; p = p->parent()) held = p == player;
        if (held || label->tagName.empty()) continue;
        const Vector3 at = o.transform().position();
        Vector3 to = at - view.eye;
        // Range and angle are measured on the floor plane, so the pitch of the view plays no part;
        // a yaw of 90 gives look (1, 0, 0).
        to.y = 0;
        const float distance = to.Magnitude();
        if (distance > kSightRange || distance < 0.01f) continue;
        if (Vector3::Angle(to, look) > kSightHalfAngle) continue;
        if (InSight(engine_, view.eye, at + Vector3{0, 0.05f, 0}, o)) seen.push_back({label->tagName, at});
    }
    return seen;
}

BotView BotPerception::Read() const {
    BotView v;
    Engine& e = engine_;
    if (Scene* s = e.activeScene()) v.scene = s->name();
    auto* controller = PlayerPart<MobileFirstPersonController>(e);
    // Without a controller only the scene name is filled in and playing stays false, which makes
    // BotPlayer::Act stand still.
    if (!controller) return v;
    // Hidden in a bed or locker the walking controls are off, but the player still plays.
    v.playing = controller->isActiveAndEnabled() || controller->hidden;
    const Transform& body = controller->transform();
    v.feet = body.position();
    v.yaw = body.eulerAngles().y;
    v.pitch = controller->xRotation;
    v.crouched = controller->crouchId == 1;
    v.underRoof = controller->isRoof;
    v.hidden = controller->hidden;
    v.eye = controller->mainCamera ? controller->mainCamera->transform().position() : v.feet + Vector3{0, 0.7f, 0};

    if (auto* inv = PlayerPart<Inventor>(e)) {
        v.hands[0] = inv->tagItem1;
        v.hands[1] = inv->tagItem2;
        v.activeHand = inv->id;
        v.tickets = inv->ticketAmount;
    }
    if (auto* health = PlayerPart<HealthManager>(e)) v.balloons = health->healthAmount;
    if (auto* aim = e.FindObjectOfType<PlayerInteract>()) {
        if (SceneObject* o = aim->hit.object()) {
            v.aimedPoint = aim->hit.point;
            // The ray may hit a child part, so the nearest ancestor with a non-empty label gives
            // the name.
            for (SceneObject* p = o; p && v.aimedLabel.empty(); p = p->parent())
                if (auto* label = p->GetComponent<NameObject>()) v.aimedLabel = label->tagName;
        }
    }
    if (auto* clown = e.FindObjectOfType<Enemy>()) {
        SceneObject& c = clown->object();
        const Vector3 at = c.transform().position();
        const float distance = (at - v.feet).Magnitude();
        const bool sameStorey = std::fabs(at.y - v.feet.y) < 2.5f;
        v.chased = clown->evilTrigger;
        // The storey test comes on top of the range: a clown 8 away but 3 higher is not heard.
        const bool heard = sameStorey && distance < kHearing;
        v.clownSeen = distance < 30 && InSight(e, v.eye, at + Vector3{0, 1.2f, 0}, c);
        // When this fails, clownDistance keeps its huge default, so tests for a near clown fail as
        // well.
        if (v.chased || heard || v.clownSeen) {
            v.clownKnown = true;
            v.clown = at;
            v.clownDistance = distance;
        }
    }
    return v;
}

}  // namespace game::bot
