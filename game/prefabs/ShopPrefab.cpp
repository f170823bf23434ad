/*
 * Builds the in-level shop: a button on the player's interface, and the screen it opens with a
 * catalogue page and two list pages. One table, kEntries, feeds everything, and an entry's index
 * in it is also the chooser's value and the position in each of ShopManager's lists. Moving the
 * chooser makes the manager show that item; a button on a list page sets the chooser and leads
 * back to the catalogue. The open and close buttons carry the same component, told apart by a
 * flag. The screen is fully built while active and hidden at the end.
 */
#include "game/prefabs/ShopPrefab.h"

#include "game/flow/PauseLayer.h"
#include "game/flow/SliderSwitcherButton.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/ButtonBuyShop.h"
#include "game/ui/ShopEnableButton.h"
#include "game/ui/ShopManager.h"
#include "game/ui/ShopMenu.h"
#include "game/ui/LanguageData.h"
#include "game/ui/SoundVolume.h"
#include "game/ui/TextIds.h"

namespace game {

namespace {

namespace G = TextIds::Gameplay;

// Above the game interface, below the pause layers.
constexpr int kShopSortingOrder = 400;

// The item string does three jobs: it is the tag given to ShopManager, the sprite name of the
// picture and part of the object names. The two numbers are ids in the gameplay text table.
struct Entry {
    const char* item;
    int name, description;
    Color colour;  // the picture's stand-in until item pictures ship
};
// Entries 1 and 3 are the counters (ShopManager::kCounterEntries).
const Entry kEntries[] = {
    {Items::BugSpray, G::ItemBugSpray, G::ShopDescBugSpray, {0.3f, 0.7f, 0.3f, 1}},
    {Items::SetOfLockPicks, G::ItemLockPickSet, G::ShopDescLockPicks, {0.7f, 0.7f, 0.75f, 1}},
    {Items::Neutralizer, G::ItemNeutralizer, G::ShopDescNeutralizer, {0.3f, 0.5f, 0.9f, 1}},
    {Items::BonusAttemptTicket, G::ItemBonusTicket, G::ShopDescTicket, {0.95f, 0.8f, 0.2f, 1}},
    {Items::Glue, G::ItemGlue, G::ShopDescGlue, {0.9f, 0.9f, 0.6f, 1}},
    {Items::Shotgun, G::ItemShotgun, G::ShopDescShotgun, {0.5f, 0.35f, 0.2f, 1}},
    {Items::Taser, G::ItemTaser, G::ShopDescTaser, {0.95f, 0.95f, 0.3f, 1}},
};
// Taken from the table, so a new entry widens the chooser by itself; the two page lists below
// still have to be extended by hand.
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));
// The weapons page and the tools page each list their entries; a tap jumps the catalogue there.
const int kWeaponEntries[] = {2, 5, 6};
// These are positions in kEntries: 2, 5 and 6 are the neutralizer, shotgun and taser, and 0, 1, 3
// and 4 the bug spray, lock picks, ticket and glue. Between them the lists name each of the seven
// entries once. Reordering the table means renumbering both.
const int kToolEntries[] = {0, 1, 3, 4};

// The pages share one place and size, so they lie on top of each other and should be shown one at
// a time.
SceneObject* Page(Scene& s, SceneObject* parent, const std::string& name) {
    SceneObject* page = s.CreateObject(name, parent);
    FlowUI::Place(page, {0.5f, 0.5f}, {0, -60}, {1300, 700});
    return page;
}

}  // namespace

ShopHandles BuildShop(Scene& s, const PlayerHandles& p, const PauseMenuHandles& pause) {
    ShopHandles h;
    LanguageData* language = p.languageData;
    AudioSystem& audio = AudioSystem::Of(s.engine());
    auto click = parts::Named(audio, AudioClip::Tone("ShopClick", 0.08f, 660));
    auto cash = parts::Named(audio, AudioClip::Tone("ShopCash", 0.3f, 990));

    // The shop's background: the same view as the player's, kept while the player camera is hidden.
    SceneObject* cameraPause = parts::Point(s, "ShopCamera", p.cameraBob);
    cameraPause->AddComponent<Camera>();
    // Starts hidden, so it does not compete with the player's camera; both shop buttons receive
    // the two cameras.
    cameraPause->SetActive(false);

    // Stands at the scene's root and not under the shop canvas, so hiding the canvas does not
    // switch off the animator that opening and closing share.
    SceneObject* transitionObj = s.CreateObject("ShopTransition");
    auto* transition = transitionObj->AddComponent<Animator>();
    transition->controller = parts::BoolController("ShopTransition", "Perehod");

    h.shopCanvas = FlowUI::Canvas(s, "ShopMenu", kShopSortingOrder);
    // The clown must not walk up to a player who is busy choosing: the screen, not the shop's
    // scripts, holds game time while it is shown.
    h.shopCanvas->AddComponent<PauseLayer>();
    SceneObject* shade = s.CreateObject("Shade", h.shopCanvas);
    shade->AddComponent<RectTransform>()->Stretch();
    shade->AddComponent<Image>()->color = {0.05f, 0.02f, 0.06f, 0.85f};
    FlowUI::Label(s, h.shopCanvas, "ShopTitle", {0.5f, 1}, {0, -70}, {900, 100}, 72, language, G::ShopTitle);

    // ---- page 0: the catalogue
    SceneObject* pages[ShopMenu::kPages] = {Page(s, h.shopCanvas, "PageItems"), Page(s, h.shopCanvas, "PageWeapons"),
                                             Page(s, h.shopCanvas, "PageTools")};
    SceneObject* catalogue = pages[0];
    h.manager = s.CreateObject("ShopManager", h.shopCanvas)->AddComponent<ShopManager>();
    // Another name for the same manager as h.manager; the lines below use both.
    ShopManager& w = *h.manager;
    SceneObject* pictures = s.CreateObject("Pictures", catalogue);
    FlowUI::Place(pictures, {0.5f, 0.5f}, {-380, 60}, {360, 360});
    for (const Entry& e : kEntries) {
        SceneObject* picture = s.CreateObject(std::string("Picture ") + e.item, pictures);
        picture->AddComponent<RectTransform>()->Stretch();
        auto* image = picture->AddComponent<Image>();
        image->sprite = e.item;
        image->color = e.colour;
        image->raycastTarget = false;
        // Pictures and tags are added in table order, as are the names and descriptions further
        // down. ShopManager's four lists therefore line up: index 5 is the shotgun in each.
        w.spriteItems.emplace_back(picture);
        w.itemTags.emplace_back(e.item);
    }
    Text* name = FlowUI::Label(s, catalogue, "ItemName", {0.5f, 0.5f}, {250, 200}, {700, 80}, 52);
    Text* description = FlowUI::Label(s, catalogue, "ItemDescription", {0.5f, 0.5f}, {250, 40}, {700, 220}, 34);
    description->richText = true;

    SceneObject* chooserObj = s.CreateObject("ItemChooser", catalogue);
    FlowUI::Place(chooserObj, {0.5f, 0.5f}, {0, -190}, {1000, 70});
    chooserObj->AddComponent<Image>()->color = {0.3f, 0.25f, 0.35f, 1};
    h.chooser = chooserObj->AddComponent<Slider>();
    h.chooser->SetWholeNumbers(true);
    // Seven entries give a top value of 6, the last valid index in the table.
    h.chooser->SetMaxValue(static_cast<float>(kEntryCount - 1));

    w.itemNameUi = name;
    w.itemDescriptionUi = description;
    w.inventor = p.inventor;
    w.pointDrop = p.pointDrop;
    w.audioSource = p.playerAudio;
    w.cashSound = cash;
    w.languageData = language;
    h.manager->descriptionName = G::ShopDescriptionHeading;
    h.manager->selecter = h.chooser;
    for (const Entry& e : kEntries) {
        h.manager->itemNames.push_back(e.name);
        h.manager->itemDescriptions.push_back(e.description);
    }
    // The listener holds a Ref instead of a bare pointer, so it does nothing once the manager is
    // gone. It ignores the value passed in, because the manager has the chooser itself as
    // selecter. It is added after the range and the lists are set, so setting them up does not
    // trigger a selection.
    h.chooser->onValueChanged.AddListener([m = Ref<ShopManager>(h.manager)](float) {
        if (ShopManager* manager = m.Get()) manager->ItemSelecter();
    });

    h.takeButton = FlowUI::Button(s, catalogue, "ButtonTake", {0.5f, 0.5f}, {0, -300}, language, G::ShopTake, {520, 100});
    auto* take = h.takeButton->AddComponent<ButtonBuyShop>();
    take->shopManager = h.manager;
    take->audioSource = p.playerAudio;
    take->sound = click;

    // ---- the page buttons along the top
    const int pageTexts[ShopMenu::kPages] = {G::ShopPageItems, G::ShopPageWeapons, G::ShopPageTools};
    SceneObject* pageButtons[ShopMenu::kPages];
    std::vector<Ref<Text>> labels;
    for (int j = 0; j < ShopMenu::kPages; ++j) {
        pageButtons[j] = FlowUI::Button(s, h.shopCanvas, "ButtonPage" + std::to_string(j), {0.5f, 1},
                                        {-360.0f + 360.0f * static_cast<float>(j), -180}, language, pageTexts[j], {320, 90});
        // Labels are collected in a loop of their own because each ShopMenu added below takes the
        // full list; joining the two loops would give the first button a list with one label. The
        // lookup relies on the button's text child being named "Label".
        labels.emplace_back(pageButtons[j]->FindChild("Label")->GetComponent<Text>());
    }
    // Makes a button lead to the given page. The three tabs pass back as false and also get a
    // press animation; the entries on the list pages pass true and go without it.
    auto pageSwitch = [&](SceneObject* button, int page, bool back) {
        auto* m = button->AddComponent<ShopMenu>();
        m->buttonId = page;
        m->textButtons = labels;
        for (SceneObject* pg : pages) m->shopMenus.emplace_back(pg);
        m->audioSource = p.playerAudio;
        m->sound = click;
        m->backMenu = back;
        if (!back) {
            auto* press = button->AddComponent<Animator>();
            // The empty path aims the swing at the button itself, which shrinks to 0.9 of its
            // width and height.
            press->controller = parts::SwingController({"ShopPagePress", "Interact", true, "", CurveProperty::LocalScale,
                                                        {1, 1, 1}, {0.9f, 0.9f, 1}, 0.15f});
            m->animatorButton = press;
        }
        return m;
    };
    for (int j = 0; j < ShopMenu::kPages; ++j) pageSwitch(pageButtons[j], j, false);

    // ---- pages 1 and 2: a list whose entries open the catalogue at that item
    auto list = [&](SceneObject* page, const int* entries, int count) {
        // Rows start at y = 220 and step down by 120, so the four tools end at -140.
        for (int i = 0; i < count; ++i) {
            const Entry& e = kEntries[entries[i]];
            SceneObject* b = FlowUI::Button(s, page, std::string("Entry ") + e.item, {0.5f, 0.5f},
                                            {0, 220 - 120.0f * static_cast<float>(i)}, language, e.name, {620, 100});
            auto* jump = b->AddComponent<SliderSwitcherButton>();
            jump->slider = h.chooser;
            // The value is the position in kEntries, not the row: the second weapon button has i =
            // 1, which gives 5 and opens the shotgun.
            jump->setValue = entries[i];
            // The same button also leads to page 0, the catalogue, where the chosen item is shown.
            pageSwitch(b, 0, true);
        }
    };
    list(pages[1], kWeaponEntries, static_cast<int>(std::size(kWeaponEntries)));
    list(pages[2], kToolEntries, static_cast<int>(std::size(kToolEntries)));
    pages[1]->SetActive(false);
    pages[2]->SetActive(false);
    // Matches the starting state by hand: page 0 is the one left visible, so its tab label is the
    // red one.
    labels[0]->color = Color::Red();

    // ---- opening and closing
    auto enable = [&](SceneObject* button, bool isExit) {
        // Opening and closing need the same objects, so both buttons get identical wiring apart
        // from isExit.
        auto* b = button->AddComponent<ShopEnableButton>();
        b->mainCanvas = p.canvas;
        b->shopCanvas = h.shopCanvas;
        b->shopSlider = h.chooser;
        b->sceneAudio = pause.volume;
        b->isExit = isExit;
        b->cameraPause = cameraPause;
        b->playerCamera = p.camera;
        b->animator = transition;
        b->audioSource = p.playerAudio;
        b->sound = click;
        return b;
    };
    // The opening button sits on the player's canvas because the shop's own canvas is hidden while
    // the shop is closed; the closing button sits on the shop canvas for the opposite reason.
    h.shopButton = FlowUI::Button(s, p.canvas, "ButtonShop", {1, 1}, {-290, -70}, nullptr, -1, {100, 100});
    h.shopButton->FindChild("Label")->GetComponent<Text>()->text = "$";
    enable(h.shopButton, false);
    h.closeButton = FlowUI::Button(s, h.shopCanvas, "ButtonCloseShop", {1, 1}, {-90, -70}, nullptr, -1, {100, 100});
    h.closeButton->FindChild("Label")->GetComponent<Text>()->text = "X";
    enable(h.closeButton, true);

    // The player's own steps go quiet behind the shop; a scene adds its sounds to the same list.
    if (pause.volume && p.footsteps) pause.volume->sceneSounds.emplace_back(p.footsteps);
    // The shop starts closed. This also hides the PauseLayer on the canvas, so the level does not
    // begin with game time held.
    h.shopCanvas->SetActive(false);
    return h;
}

}  // namespace game
