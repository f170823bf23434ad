// A short deterministic mutation run over every fuzz target, so that a parser that crashes or
// throws on damaged input is caught by the ordinary tests, not only by a long fuzzing session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "fuzz/FuzzTargets.h"
#include "support/ContentFiles.h"

namespace {

using lbtest::ReadContent;

// Damage of the kinds real files suffer: cut short, bytes flipped, bytes dropped or doubled,
// pieces of structure pasted in the wrong place.
std::string Mutate(std::string s, std::mt19937& rng) {
    static const char* pieces[] = {"{", "}", "[", "]", "\"", ",", ":", "null", "1e999", "-1", "\xff\xfe", "\\u0000",
                                   "\"steps\":", "\"do\":", "\"translateGameplay\":", "\"int\":{\"Language\":"};
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int edits = 1 + static_cast<int>(pick(8));
    for (int e = 0; e < edits; ++e) {
        switch (pick(5)) {
            case 0: s.resize(pick(s.size() + 1)); break;
            case 1: if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8)); break;
            case 2: if (!s.empty()) s.erase(pick(s.size()), 1 + pick(16)); break;
            case 3: if (!s.empty()) { size_t at = pick(s.size()); s.insert(at, s.substr(at, 1 + pick(32))); } break;
            default: s.insert(pick(s.size() + 1), pieces[pick(std::size(pieces))]); break;
        }
    }
    return s;
}

// The committed corpus of a target: its seeds and every input that once crashed it.
std::vector<std::string> ReadCorpus(const std::string& target) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(LB_CONTENT_DIR) / ".." / "fuzz" / "corpus" / target, ec)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        out.push_back(ss.str());
    }
    return out;
}

TEST(FuzzSmoke, EveryParserSurvivesDamagedInput) {
    std::mt19937 rng(20261223);
    for (const auto& target : lbfuzz::Targets()) {
        SCOPED_TRACE(target.name);
        std::vector<std::string> seeds = {"", "{}", "[]", "{\"int\":{\"Language\":3},\"float\":{},\"string\":{}}"};
        for (const auto& f : target.seeds) {
            seeds.push_back(ReadContent(f));
            ASSERT_FALSE(seeds.back().empty()) << f;
        }
        // Past crashes first, as they are: each is a regression test.
        for (const std::string& input : ReadCorpus(target.name)) {
            EXPECT_NO_THROW(target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
            seeds.push_back(input);
        }
        for (int i = 0; i < target.smokeInputs; ++i) {
            std::string input = Mutate(seeds[i % seeds.size()], rng);
            EXPECT_NO_THROW(target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size())) << "input #" << i;
        }
    }
}

}  // namespace
