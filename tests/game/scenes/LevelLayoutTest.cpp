// Level layouts: building objects from data, the messages of a layout that cannot be built, the
// fallback scene, and writing a layout back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Reflection.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/scenes/LevelLayout.h"
#include "support/GameFixture.h"
#include "game/framework/Layers.h"

using namespace game;

namespace {

// Each test drives the layout code by one of two routes. BuildError parses and builds a list
// straight into the current test scene and hands back the message, while WriteContent puts files
// on disk for the tests that register a scene by name and let the engine load it. The tests then
// look at the log, the scene tree, reflected field values and physics rays.
class LevelLayoutTest : public lbtest::GameTest {
protected:
    // Builds `objects` (a JSON list) into the test scene; the error text, or empty on success.
    std::string BuildError(const std::string& objects) {
        // Parse and Build share one try block, so a fault found while reading and one found while
        // making objects come back the same way. Only LayoutError is turned into text; another
        // kind of exception escapes and fails the test.
        try {
            LevelLayout::Parse(R"({"name": "test", "objects": )" + objects + "}").Build(*scene);
        } catch (const LayoutError& e) {
            return e.what();
        }
        return "";
    }

    // Layout files of these tests live in their own content folder.
    void WriteContent(const std::string& file, const std::string& text) {
        // The asset root moves to the test's data folder, so a test that has called this names
        // files relative to that folder, just as a scene list does.
        engine->assets().SetRoot(dataDir);
        // An output stream does not create folders, so "levels/two" must exist before the file in
        // it is opened.
        std::filesystem::create_directories((dataDir / file).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the next load. Writing a file a second time replaces its content, which the
        // scene list test relies on.
        std::ofstream(dataDir / file) << text;
    }
};

// A bare list entry with no brackets around it, so that it can be spliced into a longer list.
const char* kLamp = R"({"prefab": "Light", "name": "Lamp"})";

TEST_F(LevelLayoutTest, EachKindOfFaultNamesTheObjectAndTheField) {
    struct Case {
        const char* what;
        std::string objects;
        // Every fragment must occur somewhere in the message, in whatever order, so the wording
        // between them can change freely.
        std::vector<std::string> expected;  // fragments of the message
    };
    // The misspelt names ("Flor", "positon", "rnage", "sise", "Red kye") are the faults under test
    // and must stay misspelt. Two cases rest on sums: a wall of length 4 runs from -2 to 2, so a
    // gap of width 2 at 1.5 reaches 2.5, past the end; a rise of 3 over 5 steps makes each 0.6
    // high, twice the limit of 0.3.
    const std::vector<Case> cases = {
        {"unknown prefab kind", R"([{"prefab": "Flor", "name": "A"}])",
         {"object \"A\"", "field \"prefab\"", "unknown prefab kind \"Flor\""}},
        {"missing parent", R"([{"prefab": "Group", "name": "A", "parent": "Nowhere"}])",
         {"object \"Nowhere/A\"", "field \"parent\"", "no object \"Nowhere\""}},
        {"two objects on one path", R"([{"prefab": "Group", "name": "A"}, {"prefab": "Light", "name": "A"}])",
         {"object \"A\"", "second object with this path"}},
        {"unknown key of an entry", R"([{"prefab": "Group", "name": "A", "positon": [1, 2, 3]}])",
         {"(\"A\")", "unknown key \"positon\""}},
        {"mistyped transform", R"([{"prefab": "Group", "name": "A", "position": [1, 2]}])",
         {"(\"A\")", "key \"position\"", "[x, y, z]"}},
        {"unknown component class", R"([{"prefab": "Group", "name": "A", "fields": {"Lantern": {"range": 3}}}])",
         {"object \"A\"", "field \"Lantern.range\"", "no component class \"Lantern\""}},
        {"component the object lacks", R"([{"prefab": "Group", "name": "A", "fields": {"Light": {"range": 3}}}])",
         {"object \"A\"", "field \"Light.range\"", "has no Light"}},
        {"unknown field", R"([{"prefab": "Light", "name": "A", "fields": {"Light": {"rnage": 3}}}])",
         {"object \"A\"", "field \"Light.rnage\"", "no such field"}},
        {"mistyped field value", R"([{"prefab": "Light", "name": "A", "fields": {"Light": {"range": "far"}}}])",
         {"object \"A\"", "field \"Light.range\"", "expected a number"}},
        {"unknown enumeration value", R"([{"prefab": "Light", "name": "A", "fields": {"Light": {"type": "Laser"}}}])",
         {"field \"Light.type\"", "unknown value \"Laser\""}},
        {"reference to a missing object",
         R"([{"prefab": "Group", "name": "A", "components": ["LightingConfigurations"],
              "fields": {"LightingConfigurations": {"configurations": [{"name": "AllLight", "objects": ["Lamp"]}]}}}])",
         {"object \"A\"", "field \"LightingConfigurations.configurations\"", "no object \"Lamp\" in the scene"}},
        {"reference to an object without the component",
         R"([{"prefab": "Group", "name": "A", "components": ["LightingConfigurations"],
              "fields": {"LightingConfigurations": {"configurations": [{"name": "AllLight", "lights": ["Shade"]}]}}},
             {"prefab": "Group", "name": "Shade"}])",
         {"object \"A\"", "field \"LightingConfigurations.configurations\"", "object \"Shade\" has no"}},
        {"unknown component to add", R"([{"prefab": "Group", "name": "A", "components": ["Lantern"]}])",
         {"object \"A\"", "field \"components\"", "no component class \"Lantern\""}},
        {"unknown prefab parameter", R"([{"prefab": "Floor", "name": "A", "parameters": {"size": [2, 2], "sise": 3}}])",
         {"object \"A\" (Floor)", "parameter \"sise\"", "unknown parameter"}},
        {"mistyped prefab parameter", R"([{"prefab": "Floor", "name": "A", "parameters": {"size": "big"}}])",
         {"object \"A\" (Floor)", "parameter \"size\"", "[x, y]"}},
        {"missing prefab parameter", R"([{"prefab": "Wall", "name": "A"}])", {"object \"A\" (Wall)", "parameter \"length\"", "missing"}},
        {"floor tag without footsteps", R"([{"prefab": "Floor", "name": "A", "parameters": {"size": [2, 2], "tag": "Carpet"}}])",
         {"parameter \"tag\"", "\"Carpet\" is not a floor tag"}},
        {"doorway past the end of a wall",
         R"([{"prefab": "Wall", "name": "A", "parameters": {"length": 4, "gaps": [{"at": 1.5, "width": 2}]}}])",
         {"parameter \"gaps\"", "gap 0", "past the end"}},
        {"steps too high to climb", R"([{"prefab": "Stairs", "name": "A", "parameters": {"rise": 3, "run": 4, "steps": 5}}])",
         {"parameter \"steps\"", "higher than 0.3"}},
        {"item not in the catalogue", R"([{"prefab": "Item", "name": "A", "parameters": {"item": "Red kye"}}])",
         {"parameter \"item\"", "\"Red kye\" is not in the item catalogue"}},
        {"marker without its kind", R"([{"prefab": "Marker", "name": "A"}])", {"object \"A\" (Marker)", "parameter \"kind\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Almost every case calls its object "A". A new scene for each keeps what an earlier case
        // left behind from adding a "second object with this path" fault to the one being tested.
        scene = &engine->CreateScene("Test");
        std::string error = BuildError(c.objects);
        ASSERT_FALSE(error.empty());
        for (const std::string& fragment : c.expected) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    // The same objects without the fault build.
    scene = &engine->CreateScene("Test");
    // The control for the table above: a light and a reference to it, both spelt correctly, must
    // give the empty string. Without it, a builder that refused every reference would still pass
    // the reference cases.
    EXPECT_EQ(BuildError(std::string("[") + kLamp + R"(, {"prefab": "Group", "name": "A", "components": ["LightingConfigurations"],
        "fields": {"LightingConfigurations": {"configurations": [{"name": "AllLight", "lights": ["Lamp"]}]}}}])"), "");
}

TEST_F(LevelLayoutTest, ABrokenLayoutSceneGivesWayToTheFallbackScene) {
    engine->RegisterScene(kFallbackSceneName, [](Scene& s) { s.CreateObject("Menu"); });
    // Every case's scene starts with a good floor file; the faulty file is the second one.
    WriteContent("levels/floor.json", R"({"name": "floor", "objects": [{"prefab": "Floor", "name": "F", "parameters": {"size": [4, 4]}}]})");
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is missing
        const char* expected;
    };
    // The cases fail at different stages: finding the file, parsing it, resolving a reference, and
    // joining it with the other file. The last two need the good file as well: "F" is its floor,
    // which is no light to refer to and already holds the path that the group claims.
    const Case cases[] = {
        {"levels/missing.json", nullptr, "missing from the packaged content"},
        {"levels/truncated.json", R"({"name": "x", "objects": [)", "not valid JSON"},
        {"levels/bad_reference.json",
         R"({"name": "x", "objects": [{"prefab": "Group", "name": "A", "components": ["LightingConfigurations"],
              "fields": {"LightingConfigurations": {"configurations": [{"name": "AllLight", "lights": ["F"]}]}}}]})",
         "object \"A\", field \"LightingConfigurations.configurations\""},
        {"levels/same_path.json", R"({"name": "x", "objects": [{"prefab": "Group", "name": "F"}]})",
         "object \"F\": a second object with this path (the first is in \"levels/floor.json\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.text) WriteContent(c.file, c.text);
        // The same scene name is registered again on each turn with another file list. The message
        // checked below must name this turn's file, so a registration left over from the turn
        // before would show.
        RegisterLayoutScene(*engine, "Broken", {"levels/floor.json", c.file});
        // Without this, a message logged for an earlier case could satisfy the checks of this one.
        log().Clear();
        // Loading a broken layout still returns a scene. The change to the fallback is looked for
        // only after some frames have run.
        Scene* s = engine->LoadSceneNow("Broken");
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(Logged(std::string("Level layout \"") + c.file + "\" of scene \"Broken\"", lb::LogLevel::Error));
        EXPECT_TRUE(Logged(c.expected, lb::LogLevel::Error));
        // These frames give the fallback time to take over. The ray that follows starts at height
        // 5 and reaches down to -5 through the middle of the 4 by 4 floor, so it would hit if that
        // floor were still in the world.
        Frames(2);
        // Nothing of the half-built level took part: the floor that was made is not there to stand on.
        EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
        ASSERT_NE(engine->activeScene(), nullptr);
        EXPECT_EQ(engine->activeScene()->name(), kFallbackSceneName);
        EXPECT_NE(engine->Find("Menu"), nullptr);
        // A broken layout is reported in the log and must not count as an engine failure.
        EXPECT_EQ(engine->failureCount(), 0u);
    }
}

// With nowhere else to go, the broken scene remains the active one, but with no root objects: a
// failed build must not leave part of a level in it.
TEST_F(LevelLayoutTest, WithoutAFallbackSceneABrokenLayoutSceneStaysEmpty) {
    WriteContent("levels/bad.json", R"({"name": "x", "objects": [{"prefab": "Flor", "name": "A"}]})");
    RegisterLayoutScene(*engine, "Broken", {"levels/bad.json"});
    engine->LoadSceneNow("Broken");
    Frames(3);
    EXPECT_TRUE(Logged("unknown prefab kind \"Flor\"", lb::LogLevel::Error));
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name(), "Broken");
    EXPECT_TRUE(engine->activeScene()->Roots().empty());
}

TEST_F(LevelLayoutTest, FilesOfOneSceneReferToEachOtherInAnyOrder) {
    // The first file hangs a lamp under a room and lists it before the second file makes the
    // room; the scene list names both from its own folder.
    WriteContent("levels/two/lamps.json", R"({"name": "lamps", "objects": [
        {"prefab": "Group", "name": "Switch", "components": ["LightingConfigurations"],
         "fields": {"LightingConfigurations": {"configurations": [{"name": "AllLight", "lights": ["Room/Lamp"]}]}}},
        {"prefab": "Light", "name": "Lamp", "parent": "Room", "position": [0, 2, 0]}]})");
    WriteContent("levels/two/room.json", R"({"name": "room", "objects": [{"prefab": "Group", "name": "Room", "position": [5, 0, 0]}]})");
    WriteContent("levels/two/scene.json", R"({"layouts": ["lamps.json", "room.json"]})");
    // Names in the list are taken relative to the list's own folder and keep their order:
    // "lamps.json" becomes "levels/two/lamps.json".
    EXPECT_EQ(ReadSceneList(*engine, "levels/two/scene.json"), (std::vector<std::string>{"levels/two/lamps.json", "levels/two/room.json"}));
    RegisterListedScene(*engine, "Two", "levels/two/scene.json");
    log().Clear();
    scene = engine->LoadSceneNow("Two");
    ASSERT_NE(scene, nullptr);
    SceneObject* lamp = scene->FindByPath("Room/Lamp");
    ASSERT_NE(lamp, nullptr);
    // The lamp's position is local to its parent: (0, 2, 0) under a room at (5, 0, 0) gives (5, 2,
    // 0) in the world. This fails if the lamp is made but not hung under the room.
    EXPECT_EQ(lamp->transform().position(), (Vector3{5, 2, 0}));
    auto* lighting = scene->FindByPath("Switch")->GetComponent(*ClassRegistry::Find("LightingConfigurations"));
    ASSERT_NE(lighting, nullptr);
    // The field reads back as the path of the object it points to, so this shows that the switch
    // found the lamp, although it is listed before both the lamp and the room.
    EXPECT_EQ(ReadField(*lighting, "configurations")[0]["lights"][0], "Room/Lamp");

    // A list that cannot be read is a scene that cannot be built.
    WriteContent("levels/two/scene.json", R"({"layouts": "lamps.json"})");
    // The scene is not registered again, so the error also shows that the list is read at each
    // load and not once at registration.
    engine->LoadSceneNow("Two");
    EXPECT_TRUE(Logged("Scene list \"levels/two/scene.json\" of scene \"Two\"", lb::LogLevel::Error));
    EXPECT_TRUE(engine->activeScene()->Roots().empty());
}

// The kinds table of the level guide and the registry name the same kinds.
TEST_F(LevelLayoutTest, EveryKindIsDocumented) {
    // The guide is looked for in "docs" beside the content folder. LB_CONTENT_DIR must not end in
    // a slash, or parent_path would only strip the slash and stay inside the content folder.
    const std::filesystem::path guide = std::filesystem::path(LB_CONTENT_DIR).parent_path() / "docs" / "levels.md";
    std::ifstream in(guide);
    ASSERT_TRUE(in) << guide;
    std::set<std::string> documented;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading switches the table on or off. Deeper headings start with
        // "###", do not match "## " and leave the state alone.
        if (line.rfind("## ", 0) == 0) inTable = line == "## Prefab kinds";
        // Only rows whose first cell opens with a backtick count, which passes over the table's
        // header and separator rows.
        if (!inTable || line.rfind("| `", 0) != 0) continue;
        // The first cell holds one kind or several: "| `Bed`, `Locker` | ...".
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        // Each step goes from an opening backtick to its closing one and on to the next opening
        // one, so backticks must come in pairs. In " `Bed`, `Locker` " the loop stops at 1 and
        // takes "Bed", then at 8 and takes "Locker", and then finds no more.
        for (size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', cell.find('`', at + 1) + 1))
            documented.insert(cell.substr(at + 1, cell.find('`', at + 1) - at - 1));
    }
    const std::vector<std::string> kinds = PrefabRegistry::Default().Kinds();
    // Comparing sets ignores order and works both ways: a registered kind missing from the guide
    // fails, and so does a documented kind that is not registered.
    EXPECT_EQ(documented, std::set<std::string>(kinds.begin(), kinds.end()));
}

TEST_F(LevelLayoutTest, ALayoutReadsBackAsWritten) {
    // The comparison with ToJson is exact, so an entry that leaves out a key such as "active" or
    // "scale" must be written back without it. The fractions used are exact in binary (0.5, 0.25,
    // 0.125) and so survive being stored as floats; a value such as 0.1 might not compare equal.
    const Json written = Json::parse(R"({"name": "small", "objects": [
        {"prefab": "Group", "name": "Room", "position": [10, 0, 0], "rotation": [0, 90, 0]},
        {"prefab": "Floor", "name": "Floor", "parent": "Room", "parameters": {"size": [4, 6], "tag": "Metal"}},
        {"prefab": "Light", "name": "Lamp", "parent": "Room", "position": [0, 3, 0], "parameters": {"range": 7},
         "fields": {"Light": {"color": [1, 0.5, 0.25, 1], "type": "Spot"}}},
        {"prefab": "Waypoint", "name": "Spot", "parent": "Room", "position": [1, 0, 2], "active": false, "parameters": {"index": 3}},
        {"prefab": "Group", "name": "Switch", "scale": [2, 2, 2], "components": ["LightingConfigurations"],
         "fields": {"LightingConfigurations": {"current": "AllLight",
           "configurations": [{"name": "AllLight", "lights": ["Room/Lamp"], "objects": ["Room/Spot"], "ambientColor": [0.25, 0.5, 0.125, 1]}]}}}
    ]})");
    LevelLayout layout = LevelLayout::FromJson(written);
    EXPECT_EQ(layout.ToJson(), written);
    EXPECT_EQ(LevelLayout::FromJson(layout.ToJson()), layout);

    layout.Build(*scene);
    for (const LayoutObject& o : layout.objects) {
        SCOPED_TRACE(o.Path());
        SceneObject* obj = scene->FindByPath(o.Path());
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->activeSelf(), o.active);
        // The layout gives positions relative to the parent, so the local position is compared,
        // not the world one.
        Vector3 p = obj->transform().localPosition();
        EXPECT_NEAR(p.x, o.position.x, 1e-5f);
        EXPECT_NEAR(p.y, o.position.y, 1e-5f);
        EXPECT_NEAR(p.z, o.position.z, 1e-5f);
        for (const auto& [cls, values] : o.fields.items()) {
            Component* c = obj->GetComponent(*ClassRegistry::Find(cls));
            ASSERT_NE(c, nullptr);
            // Values are compared as JSON, so references are checked as paths, colours as lists
            // and enumeration values by name.
            for (const auto& [field, value] : values.items()) EXPECT_EQ(ReadField(*c, field), value) << cls << "." << field;
        }
    }
    // The room is turned, and its floor with it: the floor's long side (6) runs along x.
    EXPECT_EQ(scene->FindByPath("Room/Floor/Slab")->tag(), "Metal");
    Frames(2);
    // The ray runs from height 1 down to -1. With the room at x 10 turned by 90 degrees, the 4 by
    // 6 floor covers x 7 to 13 and z -2 to 2. Left unturned it would cover x 8 to 12 and z -3 to
    // 3, and the probes at x 12.8 and z 2.5 would both give the opposite answer.
    auto floorAt = [&](float x, float z) { return Physics::Raycast({x, 1, z}, {0, -1, 0}, 2.0f); };
    EXPECT_TRUE(floorAt(12.8f, 0));
    EXPECT_TRUE(floorAt(10, 1.8f));
    EXPECT_FALSE(floorAt(10, 2.5f));
    EXPECT_FALSE(floorAt(13.3f, 0));
}

TEST_F(LevelLayoutTest, AWallIsOpenOnlyAtItsGaps) {
    ASSERT_EQ(BuildError(R"([{"prefab": "Wall", "name": "W", "parameters": {"length": 10, "height": 3,
        "gaps": [{"at": -2, "width": 1.6}, {"at": 3, "width": 1.6, "height": 1.2, "roof": true}]}}])"),
              "");
    Frames(1);
    // The ray starts 2 in front of the wall and ends 2 behind it, so it hits only if the wall is
    // solid at that x and y.
    auto blocked = [&](float x, float y) {
        RaycastHit hit;
        return Physics::Raycast({x, y, -2}, {0, 0, 1}, hit, 4.0f);
    };
    struct Probe {
        float x, y;
        bool hits;
        const char* what;
    };
    // The wall is centred on its origin and runs from x -5 to 5. The gaps are open from -2.8 to
    // -1.2 and from 2.2 to 3.8, the second only up to height 1.2. That is why x 3 is open at 0.6
    // but blocked at 1.6.
    const Probe probes[] = {
        {-4, 1, true, "solid wall west of the doorway"},
        {-2, 1, false, "through the doorway"},
        {-2, 2.6f, true, "the lintel over the doorway"},
        {0.5f, 1, true, "between the gaps"},
        {3, 0.6f, false, "through the low gap"},
        {3, 1.6f, true, "the low gap's lintel"},
        {4.8f, 2.9f, true, "the wall's east end"},
    };
    for (const Probe& p : probes) EXPECT_EQ(blocked(p.x, p.y), p.hits) << p.what;
    // The low gap's lintel is roof for the player and left out of the clown's mesh.
    SceneObject* lintel = scene->FindByPath("W/Lintel1");
    ASSERT_NE(lintel, nullptr);
    // Lintels are numbered by their gap, so Lintel1 belongs to the gap with "roof" set. Lintel0,
    // over the plain doorway, is the contrast: it must stay part of the navigation bake.
    EXPECT_EQ(lintel->layer(), Layers::LowRoof);
    EXPECT_FALSE(lintel->GetComponent<BoxCollider>()->navigationStatic);
    EXPECT_TRUE(scene->FindByPath("W/Lintel0")->GetComponent<BoxCollider>()->navigationStatic);
}

}  // namespace
