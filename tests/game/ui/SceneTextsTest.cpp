// Every text id stored in a shipped scene exists in the table its scene loads, in every language.
#include <gtest/gtest.h>

#include <fstream>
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
    static const std::set<std::string> named = {"idText", "hintNameId", "hintsIdText", "timeDestabiltyTexts"};
    if (cls == "NameObject") return field == "name";
    return named.count(field) || field.rfind("text", 0) == 0;
}

std::vector<int> Ids(const Json& value) {
    std::vector<int> out;
    if (value.is_number_integer()) out.push_back(value.get<int>());
    if (value.is_array())
        for (const auto& v : value)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

size_t TableLength(const std::string& file, int idTranslate) {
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

class SceneTextsTest : public lbtest::GameTest {};

TEST_F(SceneTextsTest, EveryTextIdOfAShippedSceneIsInItsTable) {
    RegisterGame(*engine);
    int checked = 0;
    for (const std::string& name : engine->SceneNames()) {
        SCOPED_TRACE(name);
        Scene* s = engine->LoadSceneNow(name);
        ASSERT_NE(s, nullptr);
        const LanguageData* language = nullptr;
        for (const auto& o : s->objects())
            if (auto* l = o->GetComponent<LanguageData>()) language = l;
        std::vector<std::pair<std::string, int>> ids;  // where, id
        for (const auto& o : s->objects()) {
            for (const auto& c : o->components()) {
                const ClassInfo& info = c->GetClass();
                for (const auto& f : info.fields) {
                    if (!IsTextIdField(info.name, f.name)) continue;
                    for (int id : Ids(f.read(*c))) ids.push_back({o->Path() + " " + info.name + "." + f.name, id});
                }
            }
        }
        if (ids.empty()) continue;
        ASSERT_NE(language, nullptr) << "a scene with text ids needs its LanguageData";
        for (const char* file : Languages::kFiles) {
            size_t length = TableLength(file, language->idTranslate);
            for (const auto& [where, id] : ids) {
                EXPECT_GE(id, 0) << where;
                EXPECT_LT(static_cast<size_t>(id), length) << file << ": " << where << " = " << id;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0) << "the shipped scenes hold text ids";
}

}  // namespace
