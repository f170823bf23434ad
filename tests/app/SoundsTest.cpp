#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/OpenAlBackend.h"
#include "engine/audio/Audio.h"
#include "game/Game.h"
#include "game/death/DialogRespawn.h"
#include "game/enemy/ReplicyClown.h"
#include "game/flow/DialogueStartSystem.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The clips a scene's sources hold, and the stand-ins of its recorded lines (the voices' own test
// checks the recordings).
void CollectClips(const lb::Scene& scene, std::set<std::string>& used, std::set<std::string>& voiced) {
    auto standIns = [&](const auto& clips, const std::vector<std::string>& voices) {
        for (size_t i = 0; i < clips.size() && i < voices.size(); ++i)
            if (clips[i] && !voices[i].empty()) voiced.insert(clips[i]->name);
    };
    for (const auto& obj : scene.objects()) {
        for (auto* s : obj->GetComponents<lb::AudioSource>())
            if (s->clip) used.insert(s->clip->name);
        if (auto* d = obj->GetComponent<game::DialogueStartSystem>()) standIns(d->dialogAudio, d->dialogVoice);
        if (auto* r = obj->GetComponent<game::ReplicyClown>()) standIns(r->talkSound, r->voiceLine);
        if (auto* r = obj->GetComponent<game::DialogRespawn>()) standIns(r->soundsDialog, r->dialogVoice);
    }
}

float Rms(const lb::AudioClip& c) {
    double sum = 0;
    for (float s : c.samples) sum += double(s) * s;
    return c.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(c.samples.size())));
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_regular_file(fs::path(LB_SOUNDS_DIR) / ".made"))
            GTEST_SKIP() << "the build made no sounds (python3 missing?): " << LB_SOUNDS_DIR;
    }
    lb::Log log;
};

// What every shipped scene plays is heard from a file, the build's synthesised sounds or the
// packaged ones, never as its generated stand-in.
TEST_F(Sounds, EveryClipOfTheShippedScenesHasASoundFileAndIsAudible) {
    lb::EngineOptions o;
    o.dataDir = lbtest::MakeTempDir("sounds");
    o.contentDir = LB_CONTENT_DIR;
    lb::Engine engine(o);
    game::RegisterGame(engine);
    std::set<std::string> used, voiced;
    for (const std::string& scene : engine.SceneNames()) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << scene;
        CollectClips(*engine.activeScene(), used, voiced);
    }
    // and every clip the scenes' objects registered to play (components hold them)
    for (const std::string& name : lb::AudioSystem::Of(engine).ClipNames()) used.insert(name);
    for (const std::string& name : voiced) used.erase(name);
    ASSERT_GE(used.size(), 100u);  // the house, its machines and weapons, the menus and the final scenes

    const auto made = desktop::LoadSoundFolders({LB_SOUNDS_DIR, (fs::path(LB_CONTENT_DIR) / "sounds").string()}, log);
    EXPECT_EQ(log.Count(lb::LogLevel::Warning), 0u);
    std::string missing;
    for (const std::string& name : used) {
        auto it = made.find(name);
        if (it == made.end()) {
            missing += " " + name;
            continue;
        }
        const lb::AudioClip& c = *it->second;
        EXPECT_GT(c.length(), 0.04f) << name;
        if (!name.starts_with("Music") && name != "PodvalMusic") {
            EXPECT_LT(c.length(), 3.0f) << name << " is long for a one-shot";
        }
        EXPECT_GT(Rms(c), 0.02f) << name << " is silent";
    }
    EXPECT_EQ(missing, "") << "played, but no file has these names";
    // the rest of the house: doors, keys, the clown, music and alarms
    for (const char* name : {"DoorOpen", "DoorLocked", "KeyUnlock", "ClownStep0", "ClownLaugh0", "ClownScream", "MusicAmbient",
                             "MusicChase", "Alarm"}) {
        auto it = made.find(name);
        ASSERT_NE(it, made.end()) << name;
        EXPECT_GT(Rms(*it->second), 0.02f) << name;
    }
    // a floor sounds like itself: the four kinds are not the same burst
    std::set<size_t> lengths;
    for (const char* k : {"FootstepConcrete0", "FootstepWood0", "FootstepMetal0", "FootstepWater0"})
        lengths.insert(made.at(k)->samples.size());
    EXPECT_EQ(lengths.size(), 4u);
}

TEST_F(Sounds, PackagedFilesReplaceSynthesisedOnesByName) {
    const fs::path content = lbtest::MakeTempDir("packaged-sounds");
    fs::copy_file(fs::path(LB_SOUNDS_DIR) / "ClownScream.wav", content / "FootstepWood0.wav");
    {
        std::ofstream broken(content / "DoorOpen.wav");
        broken << "not a sound";
    }
    auto clips = desktop::LoadSoundFolders({LB_SOUNDS_DIR, content.string()}, log);
    const auto scream = desktop::LoadSoundFolder(LB_SOUNDS_DIR, log).at("ClownScream");
    EXPECT_EQ(clips.at("FootstepWood0")->samples.size(), scream->samples.size());
    // a broken file is reported by its path and the synthesised sound stays
    EXPECT_TRUE(log.Contains("DoorOpen.wav", lb::LogLevel::Warning));
    ASSERT_TRUE(clips.count("DoorOpen"));
    EXPECT_GT(clips.at("DoorOpen")->samples.size(), 0u);
}

}  // namespace
