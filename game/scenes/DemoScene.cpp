/*
 * Builds a small demo scene and reports on it while it runs. BuildDemo sets up the camera, the
 * language data, hidden templates, a spawner with its spots, a pool and a moving track, and adds a
 * DemoReporter last. The reporter holds no pointers from the builder: it finds items by their tag
 * and the track by its name, so both strings must match on the two sides. At each report it
 * compares the items present with those of the report before and logs the ones that have gone.
 */
#include "game/scenes/DemoScene.h"

#include <algorithm>
#include <sstream>

#include "game/framework/NameObject.h"
#include "game/framework/ObjectSpawner.h"
#include "game/framework/PoolManager.h"
#include "game/framework/TimeDestroy.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/ui/LanguageData.h"

namespace game {

LB_REGISTER(DemoReporter)

namespace {

SceneObject* HiddenTemplate(Scene& s, SceneObject* templates, const std::string& name, const std::string& item,
                            float lifetime) {
    SceneObject* t = s.CreateObject(name, templates);
    t->SetTag("Item Object");
    auto* label = t->AddComponent<NameObject>();
    label->tagName = item;
    // An item without a look keeps the label's default name; tagName is set either way, and the
    // reporter prints that one.
    if (const ItemLook* look = FindItemLook(item)) label->name = look->nameText;
    t->AddComponent<TimeDestroy>()->timer = lifetime;
    return t;
}

void BuildDemo(Scene& s) {
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1.7f, 0});
    // The item labels are gameplay texts.
    SceneObject* language = s.CreateObject("LanguageData");
    // Inactive while the table is chosen, so the component goes live with idTranslate already set.
    language->SetActive(false);
    language->AddComponent<LanguageData>()->idTranslate = LanguageFile::Gameplay;
    language->SetActive(true);

    // Templates live under a hidden root so that they never run themselves.
    SceneObject* templates = s.CreateObject("Templates");
    templates->SetActive(false);
    SceneObject* key = HiddenTemplate(s, templates, "Key", "Red key", 2.0f);
    SceneObject* spray = HiddenTemplate(s, templates, "Spray", "Spray", 4.0f);
    SceneObject* glue = HiddenTemplate(s, templates, "Glue", "Glue", 6.0f);
    SceneObject* tileA = s.CreateObject("TileStraight", templates);
    SceneObject* tileB = s.CreateObject("TileCorner", templates);

    SceneObject* spots = s.CreateObject("Spots");
    auto spot = [&](const std::string& name, Vector3 at) {
        SceneObject* p = s.CreateObject(name, spots);
        p->transform().SetPosition(at);
        return Ref<SceneObject>(p);
    };
    SceneObject* spawnerObj = s.CreateObject("ObjectSpawner");
    auto* spawner = spawnerObj->AddComponent<ObjectSpawner>();
    spawner->objects = {Ref<SceneObject>(key), Ref<SceneObject>(spray), Ref<SceneObject>(glue)};
    spawner->pointsList.objectsId = {
        Points{{spot("Kitchen", {3, 0, 1}), spot("Hall", {-2, 0, 4})}},
        Points{{spot("Bedroom", {6, 3, -2}), spot("Attic", {0, 6, 0}), spot("Bath", {5, 3, 5})}},
        Points{{spot("Basement", {1, -3, 2})}},
    };

    SceneObject* pool = s.CreateObject("Pool");
    pool->AddComponent<PoolManager>();
    SceneObject* track = s.CreateObject("Track");
    auto* move = track->AddComponent<Move>();
    move->speed = 20;
    move->Tiles = {Ref<SceneObject>(tileA), Ref<SceneObject>(tileB)};

    s.CreateObject("Reporter")->AddComponent<DemoReporter>();
}

}  // namespace

void RegisterDemoScene(lb::Engine& engine) { engine.RegisterScene(kDemoSceneName, BuildDemo); }

void DemoReporter::Run() {
    untilNext_ -= engine().deltaTime();
    if (untilNext_ > 0) return;
    // Adding the interval instead of resetting to it carries the overshoot over: with 0.01 left
    // and a 0.03 s frame the timer falls to -0.02 and restarts at 0.98, so reports do not drift.
    // As the timer starts at 0, the first run reports at once.
    untilNext_ += interval;
    ++reports;
    std::vector<std::string> items;
    for (SceneObject* o : engine().FindGameObjectsWithTag("Item Object")) {
        const auto* label = o->GetComponent<NameObject>();
        std::ostringstream s;
        s << (label ? label->tagName : o->name) << " at " << ToString(o->transform().position());
        items.push_back(s.str());
    }
    // Sorted so that the report does not depend on the order in which the search returns the
    // items.
    std::sort(items.begin(), items.end());
    for (const auto& gone : lastItems_) {
        std::string name = gone.substr(0, gone.find(" at "));
        // Only the name is compared, so an item that has moved still counts as present, and so
        // does one whose namesake remains. The " at " in the prefix keeps "Key" from matching "Key
        // 2".
        bool still = std::any_of(items.begin(), items.end(), [&](const std::string& i) { return i.rfind(name + " at ", 0) == 0; });
        if (!still) engine().log().Info(name + " is gone: its timer ran out");
    }
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "t=" << engine().time() << "s: " << items.size() << " item(s) in the house";
    for (const auto& i : items) line << "; " << i;
    if (SceneObject* track = engine().Find("Track")) {
        const auto* m = track->GetComponent<Move>();
        line << "; track at z=" << track->transform().position().z << ", next tile at z=" << m->zPos;
    }
    engine().log().Info(line.str());
    lastItems_ = std::move(items);
}

}  // namespace game
