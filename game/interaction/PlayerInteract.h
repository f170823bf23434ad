#pragma once
// The player's aim: a short ray from the camera every fixed step. It remembers what it hit (other
// scripts read `hit` to show their own buttons), switches the crosshair between the passive dot
// and the active ring, writes what is needed under the crosshair, and shows the pick-up button
// while an item is in sight.
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class ButtonInteract;
class Inventor;
class LanguageData;
class BadButton;

class PlayerInteract : public MonoCache {
public:
    // The tags the aim knows, in the order of its table (6 and 13 are not used).
    static constexpr const char* tagItem1 = "Item Object";
    static constexpr const char* tagItem2 = "White Door";
    static constexpr const char* tagItem3 = "Red Door";
    static constexpr const char* tagItem4 = "Yellow Door";
    static constexpr const char* tagItem5 = "Green Door";
    static constexpr const char* tagItem7 = "RedCard Door";
    static constexpr const char* tagItem8 = "GreenCard Door";
    static constexpr const char* tagItem9 = "YellowCard Door";
    static constexpr const char* tagItem10 = "ExitDoor";
    static constexpr const char* tagItem11 = "WoodBlock";
    static constexpr const char* tagItem12 = "Reshetka";
    static constexpr const char* tagItem14 = "Generator";
    static constexpr const char* tagItem15 = "PasswordPanel";
    static constexpr const char* tagItem16 = "Door";
    static constexpr const char* tagItem17 = "Polka";
    static constexpr const char* tagItem18 = "Paper";
    static constexpr const char* tagItem19 = "Blockage";
    static constexpr const char* tagItem20 = "OldReshetka";
    static constexpr const char* tagItem21 = "PowerBox";
    static constexpr const char* tagItem22 = "ReshetkaPodval";
    static constexpr const char* tagItem23 = "Picture";
    static constexpr const char* tagItem24 = "Candle";
    static constexpr const char* tagItem25 = "ElevatorBox";
    static constexpr const char* tagItem26 = "Pudlock";
    static constexpr const char* tagItem27 = "Own";
    static constexpr const char* tagItem28 = "WatchClock";
    static constexpr const char* tagItem29 = "Emptybox";
    static constexpr const char* tagItem30 = "WallBrick";
    static constexpr const char* tagItem31 = "Elevator";
    static constexpr const char* tagItem32 = "Ladder";
    static constexpr const char* tagItem33 = "PasswordDoor";
    static constexpr const char* tagItem34 = "MiniGame";
    static constexpr const char* tagItem35 = "CrackDoor";
    static constexpr const char* tagItem36 = "CardDoorNoElectro";
    static constexpr const char* tagItem37 = "PaperMask";
    static constexpr const char* tagItem38 = "Projector";
    static constexpr const char* tagItem39 = "Bed";
    static constexpr const char* tagItem40 = "Locker";
    static constexpr const char* tagItem41 = "SecretDoor";

    // Reach of the aim, and how close a chasing clown stops the player from hiding.
    static constexpr float kRayLength = 2.5f;
    static constexpr float kHideRefusedDistance = 7.0f;

    Ref<SceneObject> pointRay;
    Ref<SceneObject> buttonUI;
    RaycastHit hit;
    Ref<SceneObject> itemObject;
    Ref<ButtonInteract> buttonInteract;
    Ref<Text> textAim;
    Ref<Inventor> inventor;
    Ref<Image> aim;
    std::string aimKnob;
    std::string aimActive;
    uint32_t ignoreMask = 0;
    int textPudlock = 0;
    int textBrokenDoor = 0;
    int textWatchClock = 0;
    int textBedHide = 0;
    Ref<LanguageData> languageData;
    Ref<BadButton> badButton;
    Ref<BadButton> lockerButton;

protected:
    void FixedRun() override;

private:
    enum class Crosshair { Passive, Active, LargePassive };
    // What one step shows: the crosshair, and the prompt unless it stays as an earlier step left it.
    struct Aim {
        Crosshair crosshair = Crosshair::Passive;
        std::optional<std::string> prompt = std::string();
    };

    Aim AimAt(SceneObject& target);
    Aim AimAtGenerator(SceneObject& target, const std::string& held);
    Aim AimAtSecretDoor(SceneObject& target, const std::string& held);
    Aim AimAtHidingPlace(SceneObject& target, const Ref<BadButton>& button, bool needsBadHide);
    void Apply(const Aim& a);
    std::string TextOf(int id) const;

public:
    LB_COMPONENT(PlayerInteract, MonoCache,
                 (pointRay, buttonUI, hit, itemObject, buttonInteract, textAim, inventor, aim, aimKnob, aimActive, ignoreMask,
                  textPudlock, textBrokenDoor, textWatchClock, textBedHide, languageData, badButton, lockerButton),
                 ())
};

}  // namespace game
