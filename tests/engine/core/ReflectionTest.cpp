/*
 * Checks that the described fields of a component can be read and written by name as JSON. A codec
 * chosen by the field's type does the conversion: enums go by name, colours as hex text and object
 * references as scene paths, also inside lists, records and tables. Writing a reference needs the
 * scene to look the path up in. A refused write throws FieldError and leaves the field as it was.
 * The last test also copies an object and checks that references inside the copied tree follow the
 * copy.
 */
#include "support/EngineFixture.h"

using namespace lb;

namespace {

enum class Mode { Patrol, Chase };
// An enumerator has to be listed here for its name to be known; any other text is refused as an
// unknown value.
BOOST_DESCRIBE_ENUM(Mode, Patrol, Chase)

class Described : public Component {
public:
    int count = 1;
    float speed = 2.5f;
    bool open = false;
    std::string label = "x";
    Vector3 point{1, 2, 3};
    Color tint;
    Mode mode = Mode::Patrol;
    Ref<SceneObject> target;
    std::vector<Ref<Described>> friends;

    LB_COMPONENT(Described, lb::Component, (count, speed, open, label, point, tint, mode, target, friends), ())
};
LB_REGISTER(Described)

struct Stop {
    Vector3 at{};
    int wait = 0;
};
BOOST_DESCRIBE_STRUCT(Stop, (), (at, wait))

// A type with its codec written inline, the older way.
struct Tally {
    int n = 0;
};
}  // namespace
// The specialisation has to sit in lb::detail, so the unnamed namespace is closed before it and
// opened again after. It must come before Route is described, because a specialisation has to be
// declared before its first use.
template <>
struct lb::detail::Codec<Tally> {
    static constexpr bool supported = true;
    static Json Read(const Tally& t) { return "x" + std::to_string(t.n); }
    static void Write(Tally& t, const Json& j, const ObjectResolver*) {
        // is_string is tested first because get on another kind of value throws the JSON library's
        // own error. The check also comes before t is changed.
        Expect(j.is_string() && j.get<std::string>().starts_with("x"), "x and a count");
        t.n = std::stoi(j.get<std::string>().substr(1));
    }
};
namespace {

class Route : public Component {
public:
    Tally tally;
    std::vector<Stop> stops;
    std::map<std::string, Ref<Route>> next;
    std::vector<Ref<SceneObject>> marks;

    LB_COMPONENT(Route, lb::Component, (tally, stops, next, marks), ())
};
LB_REGISTER(Route)

class ReflectionTest : public lbtest::EngineTest {};

TEST_F(ReflectionTest, FieldsAreReadAndWrittenByName) {
    SceneObject* root = Make("Root");
    SceneObject* other = Make("Other", root);
    auto* d = root->AddComponent<Described>();
    auto* o = other->AddComponent<Described>();
    WriteField(*d, "count", 7);
    WriteField(*d, "speed", 0.5);
    WriteField(*d, "open", true);
    WriteField(*d, "label", "door");
    WriteField(*d, "point", Json::array({4, 5, 6}));
    // Eight hex digits carry alpha in the last pair: 80 is 128, so tint.a becomes 128 / 255, about
    // 0.502.
    WriteField(*d, "tint", "#FF000080");
    WriteField(*d, "mode", "Chase");
    // The same path gives different results by field type: target holds the object itself, while
    // the entry in friends resolves to the Described on that object.
    WriteField(*d, "target", "Root/Other", scene);
    WriteField(*d, "friends", Json::array({"Root/Other"}), scene);
    EXPECT_EQ(d->count, 7);
    EXPECT_EQ(d->speed, 0.5f);
    EXPECT_TRUE(d->open);
    EXPECT_EQ(d->label, "door");
    EXPECT_EQ(d->point, Vector3(4, 5, 6));
    EXPECT_NEAR(d->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(d->mode, Mode::Chase);
    EXPECT_EQ(d->target.Get(), other);
    ASSERT_EQ(d->friends.size(), 1u);
    EXPECT_EQ(d->friends[0].Get(), o);

    Json all = DescribeFields(*d);
    EXPECT_EQ(all["mode"], "Chase");
    EXPECT_EQ(all["target"], "Root/Other");
    EXPECT_EQ(ReadField(*d, "count"), 7);
}

TEST_F(ReflectionTest, BadValuesNameTheFieldAndChangeNothing) {
    auto* d = Make("Root")->AddComponent<Described>();
    // This object exists but has no Described, so a path to it resolves and must still be refused
    // as an entry of friends.
    Make("Plain");
    struct Case {
        const char* field;
        Json value;
        const char* mentions;
    } cases[] = {
        {"count", "seven", "Described.count"},
        {"count", 1.5, "whole number"},
        {"point", Json::array({1, 2}), "[x, y, z]"},
        {"target", "Root/Missing", "no object \"Root/Missing\""},
        {"friends", Json::array({"Plain"}), "item 0: object \"Plain\" has no Described"},
        {"mode", "Sleep", "unknown value"},
        {"nosuch", 1, "no field \"nosuch\""},
    };
    for (const auto& c : cases) {
        try {
            WriteField(*d, c.field, c.value, scene);
            // Reached only when the write did not throw. ADD_FAILURE does not leave the test, so
            // the remaining rows still run.
            ADD_FAILURE() << c.field << " accepted " << c.value;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(d->count, 1);
    EXPECT_EQ(d->point, Vector3(1, 2, 3));
}

TEST_F(ReflectionTest, RecordsListsTablesAndInlineCodecsRoundTripAndCopiesPointAtTheCopy) {
    SceneObject* root = Make("Root");
    SceneObject* child = Make("Child", root);
    auto* r = root->AddComponent<Route>();
    auto* c = child->AddComponent<Route>();
    // The second stop leaves out "at", which keeps its default and reads back as [0, 0, 0].
    WriteField(*r, "stops", Json::parse(R"([{"at": [1, 2, 3], "wait": 4}, {"wait": 1}])"), scene);
    WriteField(*r, "next", Json::parse(R"({"down": "Root/Child", "self": "Root"})"), scene);
    // null stands for an empty reference and keeps its place in the list.
    WriteField(*r, "marks", Json::array({"Root/Child", nullptr}), scene);
    WriteField(*r, "tally", "x5", scene);
    EXPECT_EQ(r->tally.n, 5);
    EXPECT_EQ(ReadField(*r, "tally"), "x5");
    ASSERT_EQ(r->stops.size(), 2u);
    EXPECT_EQ(r->stops[0].at, Vector3(1, 2, 3));
    EXPECT_EQ(r->stops[1].wait, 1);
    EXPECT_EQ(r->next["down"].Get(), c);
    EXPECT_EQ(ReadField(*r, "stops"), Json::parse(R"([{"at": [1, 2, 3], "wait": 4}, {"at": [0, 0, 0], "wait": 1}])"));
    EXPECT_EQ(ReadField(*r, "next"), Json::parse(R"({"down": "Root/Child", "self": "Root"})"));
    EXPECT_EQ(ReadField(*r, "marks"), Json::parse(R"(["Root/Child", null])"));

    // A bad entry anywhere leaves the whole list or table as it was.
    for (auto [field, value] : {std::pair{"stops", R"([{"wait": 2}, {"wait": "long"}])"},
                                std::pair{"stops", R"([{"speed": 2}])"},
                                std::pair{"next", R"({"up": "Root", "side": "Root/Nowhere"})"}}) {
        // In the last row "up" is valid and "side" is not. Entries written straight into the table
        // would leave "up" behind, so the new value has to be complete before it replaces the old
        // one.
        EXPECT_THROW(WriteField(*r, field, Json::parse(value), scene), FieldError) << field << " " << value;
    }
    EXPECT_EQ(r->stops.size(), 2u);
    EXPECT_EQ(r->next.size(), 2u);

    // References inside lists and tables of a copy point at the copy's own objects.
    SceneObject* copy = engine->Instantiate(*root);
    auto* rc = copy->GetComponent<Route>();
    SceneObject* copyChild = copy->FindChild("Child");
    ASSERT_NE(copyChild, nullptr);
    // In the original this entry leads to c. If the copy kept that, acting through the copy would
    // change the original's child.
    EXPECT_EQ(rc->next["down"].Get(), copyChild->GetComponent<Route>());
    EXPECT_EQ(rc->next["self"].Get(), rc);
    EXPECT_EQ(rc->marks[0].Get(), copyChild);
    EXPECT_EQ(rc->stops[0].wait, 4);
}

}  // namespace
