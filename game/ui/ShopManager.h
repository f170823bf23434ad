#pragma once
// The in-level shop's catalogue: shows the item under the chooser and hands it over once a
// rewarded video has been watched. Counter items go straight to the inventory's counters; hand
// items take a free hand, or push the held item out onto the floor.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Inventor;
class LanguageData;
struct PauseMenuHandles;
struct PlayerHandles;
struct ShopHandles;
ShopHandles BuildShop(Scene& scene, const PlayerHandles& player, const PauseMenuHandles& pause);

class ShopManager : public Component {
public:
    // Entries that are counters rather than hand items.
    static constexpr int kCounterEntries[] = {1, 3};
    static constexpr int kLockPicksPerSet = 3;

    // Shows the chooser's item; also serves the chooser's value changes.
    void ItemSelecter();
    // Asks for a rewarded video whose reward is EquipmentItem; without a video nothing happens.
    void BuyForAds();
    // The reward: delivers the selected item.
    void EquipmentItem();

private:
    // Wired by the scene's building only.
    friend ShopHandles BuildShop(Scene& scene, const PlayerHandles& player, const PauseMenuHandles& pause);
    std::vector<Ref<SceneObject>> spriteItems;
    Ref<Text> itemNameUi;
    Ref<Text> itemDescriptionUi;
    Ref<Inventor> inventor;
    Ref<SceneObject> pointDrop;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> cashSound;
    std::vector<std::string> itemTags;
    Ref<LanguageData> languageData;

public:
    int descriptionName = 0;
    int itemId = 0;
    std::vector<int> itemNames;
    std::vector<int> itemDescriptions;
    Ref<Slider> selecter;
    bool isNotEquipment = false;


protected:
    void Start() override;

private:
    std::string LanguageText(int id) const;
    void DeliverCounter(const std::string& item);
    void DeliverToHand(const std::string& item);

public:
    LB_COMPONENT(ShopManager, lb::Component,
                 (spriteItems, itemNameUi, itemDescriptionUi, inventor, pointDrop, audioSource, cashSound, itemTags,
                  languageData, descriptionName, itemId, itemNames, itemDescriptions, selecter, isNotEquipment),
                 (ItemSelecter, BuyForAds, EquipmentItem))
};

}  // namespace game
