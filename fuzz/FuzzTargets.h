#pragma once
// Entry points for the fuzzers of every file the game reads from outside: language files,
// the preferences file, scenarios. Each takes any bytes and must neither crash nor throw; the
// libFuzzer executables (make fuzz) and the mutation smoke test both call them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lbfuzz {

using Target = void (*)(const uint8_t* data, size_t size);

void LanguageFile(const uint8_t* data, size_t size);
void PreferencesFile(const uint8_t* data, size_t size);
void ScenarioFile(const uint8_t* data, size_t size);
void LayoutFile(const uint8_t* data, size_t size);
void SceneListFile(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;
    Target run;
    // Seed inputs, relative to the content folder.
    std::vector<std::string> seeds;
};
const std::vector<NamedTarget>& Targets();

}  // namespace lbfuzz
