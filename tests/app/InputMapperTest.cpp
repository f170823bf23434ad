// The desktop's keys and gamepad buttons reach the player's own interface: every action names
// buttons the house really has, and switching hands flips between the two hands.
#include <gtest/gtest.h>

#include "app/desktop/Bindings.h"
#include "app/desktop/InputMapper.h"
#include "game/Game.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/player/PlayerTestSupport.h"
#include "game/scenes/House.h"

namespace {

using desktop::Action;

TEST(InputBindings, KeysAndPadButtonsGiveTheirActions) {
    struct KeyCase {
        SDL_Scancode key;
        Action action;
    };
    const KeyCase keys[] = {
        {SDL_SCANCODE_E, Action::Interact},   {SDL_SCANCODE_F, Action::Door},        {SDL_SCANCODE_C, Action::Crouch},
        {SDL_SCANCODE_LCTRL, Action::Crouch}, {SDL_SCANCODE_G, Action::Drop},        {SDL_SCANCODE_Q, Action::SwitchHand},
        {SDL_SCANCODE_TAB, Action::SwitchHand}, {SDL_SCANCODE_X, Action::Shoot},
    };
    for (const KeyCase& c : keys) {
        Action a{};
        EXPECT_TRUE(desktop::KeyAction(c.key, a)) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(a, c.action) << SDL_GetScancodeName(c.key);
    }
    struct PadCase {
        Uint8 button;
        Action action;
    };
    const PadCase pad[] = {
        {SDL_CONTROLLER_BUTTON_A, Action::Interact},   {SDL_CONTROLLER_BUTTON_B, Action::Crouch},
        {SDL_CONTROLLER_BUTTON_X, Action::Drop},       {SDL_CONTROLLER_BUTTON_Y, Action::SwitchHand},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::Door},
    };
    for (const PadCase& c : pad) {
        Action a{};
        EXPECT_TRUE(desktop::PadAction(c.button, a)) << int(c.button);
        EXPECT_EQ(a, c.action) << int(c.button);
    }
    Action untouched = Action::Door;
    EXPECT_FALSE(desktop::KeyAction(SDL_SCANCODE_Z, untouched));
    EXPECT_FALSE(desktop::PadAction(SDL_CONTROLLER_BUTTON_START, untouched));
    EXPECT_EQ(untouched, Action::Door);
}

// Every object of the tree under `o` named `name`, hidden ones too (most buttons are hidden until
// they apply).
void CollectNamed(lb::SceneObject& o, const std::string& name, std::vector<lb::SceneObject*>& out) {
    if (o.name == name) out.push_back(&o);
    for (lb::SceneObject* c : o.children()) CollectNamed(*c, name, out);
}

// A press reaches it: a button, or a script taking the pointer itself (the hand pictures).
bool TakesAPress(const lb::SceneObject& o) {
    if (o.GetComponent<lb::Button>()) return true;
    for (lb::Component* c : o.GetComponents<lb::Component>())
        if (dynamic_cast<lb::IPointerDownHandler*>(c) || dynamic_cast<lb::IPointerUpHandler*>(c)) return true;
    return false;
}

// The house rather than the test room: only a level with locks has the lock panels' buttons.
class InputMapperHouseTest : public lbtest::GameTest {};

TEST_F(InputMapperHouseTest, EveryActionNamesButtonsOfTheGameInterface) {
    game::RegisterGame(*engine);
    lb::Scene* house = engine->LoadSceneNow(game::kHouseSceneName);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->FindByPath("GameInterface"), nullptr) << "the house did not build";
    for (Action a : desktop::kActions)
        for (const std::string& name : desktop::ButtonsFor(a)) {
            std::vector<lb::SceneObject*> named;
            for (lb::SceneObject* root : house->Roots()) CollectNamed(*root, name, named);
            const std::string what = std::string(desktop::ActionLabel(a)) + " presses \"" + name + "\"";
            EXPECT_FALSE(named.empty()) << what << ", which the house lacks";
            // The mapper presses whichever of that name is shown.
            for (const lb::SceneObject* o : named) EXPECT_TRUE(TakesAPress(*o)) << what << ", which takes no press";
        }
}

class InputMapperTest : public lbtest::PlayerRoomTest {};

TEST_F(InputMapperTest, SwitchingHandsFlipsTheActiveHandBackAndForth) {
    game::Inventor& inv = *player->GetComponent<game::Inventor>();
    inv.tagItem2 = game::Items::Hammer;
    game::RefreshHands(inv, nullptr);
    ASSERT_EQ(inv.id, 0);
    desktop::InputMapper mapper(*engine);
    for (int expected : {1, 0, 1}) {
        mapper.ActionDown(Action::SwitchHand);
        Run(0.04);
        mapper.ActionUp(Action::SwitchHand);
        EXPECT_EQ(inv.id, expected);
    }
    EXPECT_EQ(inv.tagItem, game::Items::Hammer) << "the right hand's item is in use";
    // A key held down (its repeats) switches once.
    mapper.ActionDown(Action::SwitchHand);
    mapper.ActionDown(Action::SwitchHand);
    Run(0.04);
    mapper.ActionUp(Action::SwitchHand);
    EXPECT_EQ(inv.id, 0);
}

}  // namespace
