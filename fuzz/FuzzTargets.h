#pragma once
// Entry points for the fuzzers of every file the game reads from outside: language files, the
// preferences file, scenarios (parsed and run), level layouts, sounds, meshes, skinned models, animator
// controllers and clips, the service keys, the desktop overlay texts, PNG images, the navigation
// cache and the service log. Each takes any bytes and must neither crash, hang nor throw; the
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
void ScenarioRun(const uint8_t* data, size_t size);
void LevelLayoutFile(const uint8_t* data, size_t size);
void WavFile(const uint8_t* data, size_t size);
void OggHeaders(const uint8_t* data, size_t size);
void ObjFile(const uint8_t* data, size_t size);
void SkinnedModelFile(const uint8_t* data, size_t size);
void AnimatorControllerFile(const uint8_t* data, size_t size);
void AnimationClipFile(const uint8_t* data, size_t size);
void ServiceKeysFile(const uint8_t* data, size_t size);
void OverlayTextsFile(const uint8_t* data, size_t size);
void PngFile(const uint8_t* data, size_t size);
void NavMeshCacheFile(const uint8_t* data, size_t size);
void ServiceLogLine(const uint8_t* data, size_t size);
void SceneListFile(const uint8_t* data, size_t size);
void RecordingFile(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;
    Target run;
    // Seed inputs, relative to the content folder (the corpus folders in fuzz/corpus/ add more).
    std::vector<std::string> seeds;
    // Mutated inputs per run of the smoke test: running a scenario costs a scene load each.
    int smokeInputs = 1500;
};
const std::vector<NamedTarget>& Targets();

}  // namespace lbfuzz
