#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/desktop/OpenAlBackend.h"
#include "engine/audio/Audio.h"
#include "game/Game.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/player/ButtonCrouch.h"
#include "game/player/ButtonPanel.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/ui/GiftPresent.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Every clip the test room's objects can play.
std::set<std::string> ClipNames(const lb::Scene& scene) {
    std::set<std::string> names;
    auto add = [&](const std::shared_ptr<lb::AudioClip>& c) {
        if (c) names.insert(c->name);
    };
    for (const auto& obj : scene.objects()) {
        for (auto* s : obj->GetComponents<lb::AudioSource>()) add(s->clip);
        for (auto* c : obj->GetComponents<game::MobileFirstPersonController>()) {
            for (const auto* set : {&c->concreteSound, &c->woodSound, &c->metalSound, &c->waterSound})
                for (const auto& clip : *set) add(clip);
            add(c->fallenSound);
        }
        for (auto* b : obj->GetComponents<game::ButtonCrouch>()) add(b->soundUp), add(b->soundDown);
        for (auto* b : obj->GetComponents<game::ButtonDrop>()) add(b->throwSound);
        for (auto* b : obj->GetComponents<game::ButtonInventor>()) add(b->sound);
        for (auto* b : obj->GetComponents<game::ButtonInteract>()) add(b->sound);
        for (auto* b : obj->GetComponents<game::ButtonPanel>()) add(b->sound);
        for (auto* g : obj->GetComponents<game::GiftPresent>()) add(g->sound);
    }
    return names;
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

TEST_F(Sounds, EveryClipOfTheTestRoomIsSynthesisedAndAudible) {
    lb::EngineOptions o;
    o.dataDir = lbtest::MakeTempDir("sounds");
    o.contentDir = LB_CONTENT_DIR;
    lb::Engine engine(o);
    game::RegisterGame(engine);
    ASSERT_TRUE(engine.LoadSceneNow("TestRoom"));
    const auto used = ClipNames(*engine.activeScene());
    ASSERT_GE(used.size(), 15u);  // four floors of footsteps and the hands' sounds at least

    const auto made = desktop::LoadSoundFolder(LB_SOUNDS_DIR, log);
    EXPECT_EQ(log.Count(lb::LogLevel::Warning), 0u);
    for (const std::string& name : used) {
        auto it = made.find(name);
        ASSERT_NE(it, made.end()) << "no sound \"" << name << "\"";
        const lb::AudioClip& c = *it->second;
        EXPECT_GT(c.length(), 0.04f) << name;
        if (!name.starts_with("Music")) {
            EXPECT_LT(c.length(), 3.0f) << name << " is long for a one-shot";
        }
        EXPECT_GT(Rms(c), 0.02f) << name << " is silent";
    }
    // the rest of the house: doors, keys, the clown, music and alarms
    for (const char* name : {"DoorOpen", "DoorLocked", "KeyUnlock", "ClownStep0", "ClownLaugh0", "ClownVoice7", "MusicAmbient",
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
