/*
 * Turns raw byte buffers into inputs for the program's parsers and loaders, with one function per
 * format and a table that pairs a name with each function. A target parses the bytes, returns
 * quietly on a normal refusal, and in most cases goes on to use the accepted result, so faults
 * that only show on later access surface too. The scenario runner goes furthest: it builds a whole
 * engine and resets the shared application state around it. Targets that need a log share one
 * static instance, which is emptied at each request.
 */
#include "fuzz/FuzzTargets.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "app/Recording.h"
#include "app/desktop/Overlay.h"
#include "app/desktop/Png.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/AppState.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Preferences.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/platform/Platform.h"
#include "engine/render/GltfSkin.h"
#include "engine/render/Render.h"
#include "engine/scenario/Scenario.h"
#include "game/Game.h"
#include "game/scenes/LevelLayout.h"
#include "game/ui/LanguageFile.h"

namespace lbfuzz {

namespace {
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// One static log serves all callers, so each call wipes what earlier inputs wrote and messages do
// not pile up over a long session. The echo level is set one past Exception, above that level's
// own number.
lb::Log& QuietLog() {
    static lb::Log log;
    log.SetEchoLevel(static_cast<int>(lb::LogLevel::Exception) + 1);
    log.Clear();
    return log;
}

// Whether a scenario stays short enough to run for every input: the runner itself accepts waits
// of an hour, which a fuzzer would spend its whole time in.
bool ShortEnough(const lb::Json& j) {
    if (j.is_array()) {
        for (const auto& v : j)
            if (!ShortEnough(v)) return false;
        // The 64-element limit holds for each array on its own, nested ones included; an array of
        // 65 fails even if its elements pass.
        return j.size() <= 64;
    }
    if (!j.is_object()) return true;
    for (const auto& [key, v] : j.items()) {
        if (v.is_number()) {
            const double d = v.get<double>();
            // Limits go by key at any depth: 120 frames pass and 121 fail, a hold of 2.5 fails,
            // and so does an fps of 10.
            if ((key == "frames" && d > 120) || ((key == "seconds" || key == "hold") && d > 2) || (key == "fps" && d < 20))
                return false;
            // A "value" is limited only beside "do": "timescale", as other steps use that key
            // freely. There 0 and 0.5 pass, while 0.25 and -1 fail. The contains test must come
            // first, since a const JSON object may not be indexed by an absent key.
            const bool timescale = j.contains("do") && j["do"] == "timescale";
            if (key == "value" && timescale && d != 0 && !(d >= 0.5)) return false;
        }
        if (!ShortEnough(v)) return false;
    }
    return true;
}
}  // namespace

// The loop runs from -1 to kTableCount inclusive, so indices at and beyond the edges are asked for
// as well; a null table is skipped.
void LanguageFile(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<std::string> bad;
    auto file = game::LanguageFile::Parse(Text(data, size), &error, &bad);
    if (!file) return;
    // Every table the game may select must be readable whatever the file held.
    for (int t = -1; t <= game::LanguageFile::kTableCount; ++t)
        if (auto* table = file->Table(t))
            for (const std::string& s : *table) (void)s.size();
}

void PreferencesFile(const uint8_t* data, size_t size) {
    std::map<std::string, lb::Preferences::Value> values;
    std::string why;
    std::vector<std::string> dropped;
    lb::Preferences::ParseText(Text(data, size), values, why, &dropped);
}

void ScenarioFile(const uint8_t* data, size_t size) {
    lb::ScenarioError error;
    auto scenario = lb::ParseScenario(Text(data, size), error);
    // Building the message is part of the test, as it works from an error that the input shaped.
    if (!scenario) (void)error.Describe("fuzz.json");
}

// The steps of a scenario run on the real scenes, from a fresh application each time.
void ScenarioRun(const uint8_t* data, size_t size) {
    lb::ScenarioError error;
    auto scenario = lb::ParseScenario(Text(data, size), error);
    if (!scenario) return;
    // One overlong step drops the whole input, before the cost of building an engine is paid.
    for (const auto& step : scenario->steps)
        if (!ShortEnough(step.fields)) return;
    lb::AppState::ResetAll();
    lb::EngineOptions options;
    options.contentDir = LB_CONTENT_DIR;
    options.echoLog = false;
    {
        // The inner scope destroys the report, the runner and then the engine before the final
        // ResetAll, so no live engine sees the state cleared beneath it.
        lb::Engine engine(options);
        lb::PlatformServices::Of(engine).platform().languageOverride = lb::SystemLanguage::English;
        game::RegisterGame(engine);
        lb::ScenarioRunner runner(engine);
        lb::ScenarioReport report = runner.Run(*scenario);
        (void)report.ToJson().dump();
    }
    lb::AppState::ResetAll();
}

// A broken layout or scene list is refused with a LayoutError; anything else escaping is a fault.
void LevelLayoutFile(const uint8_t* data, size_t size) {
    try {
        // Writing the layout back sits in the same try block, so a LayoutError from either half
        // counts as a refusal.
        game::LevelLayout layout = game::LevelLayout::Parse(Text(data, size));
        (void)layout.ToJson().dump();
    } catch (const game::LayoutError&) {
    }
}

void SceneListFile(const uint8_t* data, size_t size) {
    try {
        (void)game::ParseSceneList(Text(data, size), "levels/house/scene.json");
    } catch (const game::LayoutError&) {
    }
}

// A broken recording is refused with its line; nothing else may escape.
void RecordingFile(const uint8_t* data, size_t size) {
    std::string error;
    auto rec = app::ParseRecording(Text(data, size), "fuzz.lbr", error);
    if (rec) (void)rec->frames.size();
}

void WavFile(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = lb::AudioClip::FromWav("fuzz.wav", std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (clip) (void)clip->length();
}

void OggHeaders(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = lb::AudioClip::FromOggHeaders("fuzz.ogg", std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (clip) (void)clip->length();
}

void ObjFile(const uint8_t* data, size_t size) {
    std::string error;
    auto mesh = lb::Mesh::FromObj("fuzz.obj", std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (mesh) (void)mesh->Bounds();
}

void GltfFile(const uint8_t* data, size_t size) {
    std::string error;
    auto mesh = lb::Mesh::FromGltf("fuzz.glb", std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (mesh) (void)mesh->Bounds();
}

void SkinnedModelFile(const uint8_t* data, size_t size) {
    std::string error;
    auto model = lb::SkinnedModel::FromGlb("fuzz.glb", std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!model) return;
    // Parts and clips are dereferenced without a null check: an accepted model is expected to hold
    // a mesh in every part and no empty clip.
    for (const auto& part : model->parts) (void)part.mesh->Bounds();
    for (const auto& clip : model->clips)
        for (const auto& curve : clip->curves) (void)curve.Evaluate(clip->length * 0.5f);
}

void AnimatorControllerFile(const uint8_t* data, size_t size) {
    auto ctl = lb::AnimatorController::FromJsonText(Text(data, size), "fuzz.json", QuietLog());
    if (!ctl) return;
    (void)ctl->defaultStateIndex();
    for (const auto& s : ctl->states) (void)ctl->FindState(s.name);
}

void AnimationClipFile(const uint8_t* data, size_t size) {
    std::string why;
    auto j = lb::ParseJsonText(Text(data, size), why);
    if (!j) return;
    std::vector<std::string> warnings;
    auto clip = lb::AnimationClip::FromJson(*j, "fuzz.json", warnings);
    if (!clip) return;
    // Samples lie before, inside and far past the clip: for a length of 2 the times are -1, 0, 1,
    // 2 and 1e30.
    for (const auto& c : clip->curves)
        for (float t : {-1.0f, 0.0f, clip->length * 0.5f, clip->length, 1e30f}) (void)c.Evaluate(t);
}

void ServiceKeysFile(const uint8_t* data, size_t size) {
    lb::ServiceKeys keys;
    keys.LoadText(Text(data, size), "fuzz.json", QuietLog());
}

void OverlayTextsFile(const uint8_t* data, size_t size) {
    std::string text = Text(data, size);
    auto texts = desktop::ParseOverlayTexts(&text, QuietLog());
    for (const auto& t : texts) (void)t.help.size();
}

void PngFile(const uint8_t* data, size_t size) {
    std::string error;
    desktop::Image image = desktop::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.png", &error);
    // Reads the fourth channel of the last pixel, (3, 2) in a 4 by 3 image, which a buffer too
    // short for its stated size could not supply. The empty check keeps the coordinates from
    // becoming -1.
    if (!image.empty()) (void)image.Pixel(image.width - 1, image.height - 1)[3];
}

// Both gates of the cache reader: the file (made for the key it names, so a mutated header gets
// through to the tile) and the tile check on raw bytes, whose accepted tiles Detour must then load
// and answer queries on.
void NavMeshCacheFile(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    uint64_t key = 0;
    // The key is bytes 16 to 23, hence the minimum of 24; shorter input keeps key 0. memcpy is
    // used because the address may be unaligned.
    if (size >= 24) std::memcpy(&key, data + 16, sizeof key);
    std::string why;
    auto tile = lb::navcache::Decode(bytes, key, why);
    std::vector<unsigned char> raw(data, data + size);
    if (!tile && lb::navcache::ValidTile(raw.data(), raw.size(), why)) tile = raw;
    if (!tile) return;
    // The mesh will release this block with dtFree, so it must come from dtAlloc and not from the
    // vector.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile->size()), DT_ALLOC_PERM));
    std::memcpy(copy, tile->data(), tile->size());
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
    // Ownership passes to the mesh only when init succeeds; after a failure the block is still
    // ours to free.
    if (dtStatusFailed(mesh->init(copy, static_cast<int>(tile->size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        return;
    }
    // Declared after the mesh so that it is destroyed first, as the query keeps a pointer to the
    // mesh.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    if (dtStatusFailed(query->init(mesh.get(), 256))) return;
    // The const cast selects Detour's public getTile; the non-const overload is private. A mesh
    // initialised from a single tile holds it at index 0.
    const dtMeshHeader* h = static_cast<const dtNavMesh&>(*mesh).getTile(0)->header;
    dtQueryFilter filter;
    const float ext[3] = {2, 4, 2};
    float a[3] = {h->bmin[0], h->bmin[1], h->bmin[2]}, b[3] = {h->bmax[0], h->bmax[1], h->bmax[2]};
    dtPolyRef ra = 0, rb = 0;
    float pa[3], pb[3];
    query->findNearestPoly(a, ext, &filter, &ra, pa);
    query->findNearestPoly(b, ext, &filter, &rb, pb);
    // A reference stays 0 when no polygon lies within the search box around that corner, and a
    // path needs both ends.
    if (!ra || !rb) return;
    dtPolyRef path[64];
    int n = 0;
    query->findPath(ra, rb, pa, pb, &filter, path, &n, 64);
    float corners[3 * 16];
    int count = 0;
    // The buffer holds 16 points of three floats, matching the limit passed last; the flags and
    // polygon references are optional outputs.
    if (n > 0) query->findStraightPath(pa, pb, path, n, corners, nullptr, nullptr, &count, 16);
    float h0 = 0;
    query->getPolyHeight(ra, pa, &h0);
}

void ServiceLogLine(const uint8_t* data, size_t size) {
    std::string why;
    auto j = lb::ParseJsonText(Text(data, size), why, lb::kRecordJsonLimits);
    if (!j) return;
    auto record = lb::ServiceRecord::FromJson(*j, &why);
    if (record) (void)record->ToJson().dump();
}

// Built once on the first call, so the returned reference stays valid. Names do not always mirror
// the functions: "glb" runs the skinned model loader, "gltf" the plain mesh one, and "analytics"
// the service record parser.
const std::vector<NamedTarget>& Targets() {
    static const std::vector<NamedTarget> targets = {
        {"language", &LanguageFile, {"english.json", "hindi.json"}},
        {"preferences", &PreferencesFile, {}},
        {"scenario", &ScenarioFile, {"demo/tour.json", "scenarios/player_picks_up_swaps_and_drops.json"}},
        {"scenario-run", &ScenarioRun, {"scenarios/player_picks_up_swaps_and_drops.json"}, 60},
        {"layout", &LevelLayoutFile, {"levels/house/core.json", "levels/test_room/gallery.json"}},
        {"scene-list", &SceneListFile, {"levels/house/scene.json"}},
        {"wav", &WavFile, {}},
        {"ogg", &OggHeaders, {"sounds/voices/english/Intro19.ogg"}},
        {"obj", &ObjFile, {}},
        {"gltf", &GltfFile, {"models/red_key.glb", "models/hand_left.glb"}},
        {"glb", &SkinnedModelFile, {"models/clown.glb"}, 300},
        {"animator", &AnimatorControllerFile, {}},
        {"clip", &AnimationClipFile, {}},
        {"service-keys", &ServiceKeysFile, {"service_keys.json"}},
        {"overlay", &OverlayTextsFile, {"desktop/overlay_texts.json"}},
        {"png", &PngFile, {}},
        {"navcache", &NavMeshCacheFile, {}},
        {"analytics", &ServiceLogLine, {}},
        {"recording", &RecordingFile, {}},
    };
    return targets;
}

}  // namespace lbfuzz
