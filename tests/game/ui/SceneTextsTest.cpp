// Every text id stored in a shipped scene exists in the table its scene loads, in every language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Reflection.h"
#include "game/Game.h"
#include "game/ui/LanguageData.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Described fields that hold text ids: "text..." numbers, and a few by their own names.
bool IsTextIdField(const std::string& cls, const std::string& field) {
    // These names lack the "text" prefix, so they are listed exactly as the classes spell them.
    static const std::set<std::string> named = {"idText", "hintNameId", "hintsIdText", "timeDestabiltyTexts"};
    if (cls == "NameObject") return field == "name";
    // The prefix also matches fields such as textUI that hold no id; Ids drops those because their
    // values are not integers.
    return named.count(field) || field.rfind("text", 0) == 0;
}

// Takes a lone integer or the integers of a list; other values give no ids.
std::vector<int> Ids(const Json& value) {
    std::vector<int> out;
    if (value.is_number_integer()) out.push_back(value.get<int>());
    if (value.is_array())
        for (const auto& v : value)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// Parses the file directly instead of through LanguageData, so the fallback to English cannot hide
// a broken file. A failed parse returns 0, which makes the ids checked against it fail too.
size_t ReadTableLength(const std::string& file, int idTranslate) {
    std::ifstream in(std::filesystem::path(LB_CONTENT_DIR) / file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto parsed = LanguageFile::Parse(ss.str(), &error, nullptr);
    if (!parsed) {
        ADD_FAILURE() << file << ": " << error;
        return 0;
    }
    auto* table = parsed->Table(idTranslate);
    return table ? table->size() : 0;
}

size_t TableLength(const std::string& file, int idTranslate) {
    static std::map<std::pair<std::string, int>, size_t> lengths;
    auto [it, added] = lengths.try_emplace({file, idTranslate}, 0);
    // Parses only on the first request for a file and table. A 0 from a failed read is kept as
    // well, so that failure is not reported again for later ids.
    if (added) it->second = ReadTableLength(file, idTranslate);
    return it->second;
}

class SceneTextsTest : public lbtest::GameTest {};

TEST_F(SceneTextsTest, EveryTextIdOfAShippedSceneIsInItsTable) {
    RegisterGame(*engine);
    int checked = 0;
    for (const std::string& name : engine->SceneNames()) {
        SCOPED_TRACE(name);
        Scene* s = engine->LoadSceneNow(name);
        ASSERT_NE(s, nullptr);
        // A component's ids belong to the table of the LanguageData it names; without one, to the
        // scene's own (on "LevelManager" or "LanguageData").
        const LanguageData* sceneLanguage = nullptr;
        // The first LanguageData found serves as a start, and a later one replaces it only if its
        // object has one of the two names.
        for (const auto& o : s->objects())
            if (auto* l = o->GetComponent<LanguageData>(); l && (!sceneLanguage || o->name == "LevelManager" || o->name == "LanguageData"))
                sceneLanguage = l;
        // The language pointers belong to the loaded scene, so they are used up before the next
        // scene is loaded.
        struct Use {
            std::string where;
            int id;
            const LanguageData* language;
        };
        std::vector<Use> ids;
        for (const auto& o : s->objects()) {
            for (const auto& c : o->components()) {
                const ClassInfo& info = c->GetClass();
                const LanguageData* language = sceneLanguage;
                if (const FieldInfo* f = info.FindField("languageData")) {
                    const Json path = f->read(*c);
                    // If the path does not lead to an object, the scene's own LanguageData stays
                    // in use.
                    if (path.is_string())
                        if (SceneObject* named = s->Find(path.get<std::string>())) language = named->GetComponent<LanguageData>();
                }
                for (const auto& f : info.fields) {
                    if (!IsTextIdField(info.name, f.name)) continue;
                    for (int id : Ids(f.read(*c))) ids.push_back({o->Path() + " " + info.name + "." + f.name, id, language});
                }
            }
        }
        // A scene without text ids needs no LanguageData, so it is skipped before the ASSERT
        // below.
        if (ids.empty()) continue;
        for (const char* file : Languages::kFiles) {
            for (const auto& [where, id, language] : ids) {
                ASSERT_NE(language, nullptr) << where << ": a scene with text ids needs its LanguageData";
                // Tested before the cast to size_t, which would turn -1 into a huge number and
                // make the next message misleading.
                EXPECT_GE(id, 0) << where;
                EXPECT_LT(static_cast<size_t>(id), TableLength(file, language->idTranslate)) << file << ": " << where << " = " << id;
                ++checked;
            }
        }
    }
    // Guards against an empty pass: with no scenes or no matching fields, the loops above would
    // check nothing.
    EXPECT_GT(checked, 0) << "the shipped scenes hold text ids";
}

}  // namespace
