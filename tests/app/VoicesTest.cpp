/*
 * Checks the recorded voice lines from the files on disk to the sound that reaches each ear. The
 * Voices fixture builds a game in a chosen language, keeps pointers to the speaking components of
 * the test room and reads back what was played. With it the tests check that recordings exist and
 * decode, that a language switch is followed, and that the clown is heard from its side. Two
 * further tests work without the fixture: one holds the packaged effects and music to limits of
 * loudness and length, the other follows the fallback from a missing or unreadable recording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop/OpenAlBackend.h"
#include "engine/audio/Audio.h"
#include "game/Game.h"
#include "game/death/DialogRespawn.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/ReplicyClown.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/flow/FlowScenes.h"
#include "game/framework/PrefKeys.h"
#include "game/ui/LanguageData.h"
#include "game/ui/SpokenLine.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Opens in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the first match in the scene's object order, or nullptr when no object has the
// component.
template <class T>
T* Find(lb::Scene& scene) {
    for (const auto& obj : scene.objects())
        if (T* c = obj->GetComponent<T>()) return c;
    return nullptr;
}

// The test room as the game builds it, in the language stored before it loads.
class Voices : public ::testing::Test {
protected:
    void Load(int language) {
        lb::EngineOptions o;
        o.dataDir = lbtest::MakeTempDir("voices");
        o.contentDir = LB_CONTENT_DIR;
        engine = std::make_unique<lb::Engine>(o);
        game::RegisterGame(*engine);
        // The preference has to be stored between creating the engine and loading the scene, since
        // the tests expect the scene to start in this language.
        game::SetPref(engine->prefs(), game::PrefKeys::Language, language);
        ASSERT_TRUE(engine->LoadSceneNow("TestRoom"));
        intro = Find<game::DialogueStartSystem>(*engine->activeScene());
        clown = Find<game::ReplicyClown>(*engine->activeScene());
        respawn = Find<game::DialogRespawn>(*engine->activeScene());
        ASSERT_TRUE(intro && clown && respawn);
    }
    // Joins the introduction's, the clown's and the respawn dialogue's line names into a new list,
    // which the caller can extend without touching the components.
    std::vector<std::string> SpokenLines() const {
        std::vector<std::string> lines = intro->dialogVoice;
        lines.insert(lines.end(), clown->voiceLine.begin(), clown->voiceLine.end());
        lines.insert(lines.end(), respawn->dialogVoice.begin(), respawn->dialogVoice.end());
        return lines;
    }
    // Lists the clips started so far, oldest first. A recorded line appears under its path, such
    // as "sounds/voices/french/Intro01.ogg".
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& p : lb::AudioSystem::Of(*engine).recording()->plays()) names.push_back(p.clipName);
        return names;
    }
    std::unique_ptr<lb::Engine> engine;
    game::DialogueStartSystem* intro = nullptr;
    game::ReplicyClown* clown = nullptr;
    game::DialogRespawn* respawn = nullptr;
};

TEST_F(Voices, EveryIntroductionClownAndRespawnLineIsRecordedInEveryLanguageAndDecodes) {
    Load(0);
    // Collected before other scenes are loaded, because intro, clown and respawn point at
    // components of the test room.
    auto lines = SpokenLines();
    // and what the clown says over each final scene
    for (const char* scene : {game::kBadFinalSceneName, game::kGoodFinalSceneName, game::kElevatorBadFinalSceneName,
                              game::kLadderGoodFinalSceneName, game::kSecretBadFinalSceneName}) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        auto* closing = Find<game::DialogueStartSystem>(*engine->activeScene());
        ASSERT_TRUE(closing) << scene;
        // Texts and voices are parallel lists, so each line of a closing dialogue needs a voice
        // entry.
        EXPECT_EQ(closing->dialogVoice.size(), closing->dialogText.size()) << scene;
        lines.insert(lines.end(), closing->dialogVoice.begin(), closing->dialogVoice.end());
    }
    // Only the total is compared, so adding or dropping a line in one of these scenes means
    // changing the count here as well.
    ASSERT_EQ(lines.size(), 19u + game::ReplicyClown::kLines + 3u + 12u);
    for (int language = 0; language < game::Languages::kCount; ++language) {
        for (const std::string& line : lines) {
            const fs::path file = fs::path(LB_CONTENT_DIR) / game::VoiceFile(language, line);
            std::string why;
            auto decoded = desktop::DecodeSound(file.string(), &why);
            ASSERT_TRUE(decoded) << why;
            EXPECT_EQ(decoded->channels, 1) << file;
            EXPECT_GT(decoded->length(), 0.4f) << file;
            float peak = 0;
            for (float s : decoded->samples) peak = std::max(peak, std::abs(s));
            EXPECT_GT(peak, 0.3f) << file << " is nearly silent";
            // the headless engine times the line by the file's headers alone
            auto timed = lb::AudioClip::FromOggHeaders(line, Bytes(file), &why);
            ASSERT_TRUE(timed) << file << ": " << why;
            EXPECT_NEAR(timed->length(), decoded->length(), 0.01f) << file;
            // Language 0 would be compared with itself, so it is left out. In the others, a file
            // with the same bytes as language 0's is a copy and not a recording of its own.
            if (language != 0) {
                EXPECT_NE(Bytes(file), Bytes(fs::path(LB_CONTENT_DIR) / game::VoiceFile(0, line))) << file;
            }
        }
    }
}

TEST_F(Voices, TheStoredLanguageIsHeardAndASwitchChangesTheNextLine) {
    Load(6);  // French
    // Taken after loading, so that the last check sees only warnings raised while lines play, such
    // as a fallback to another recording.
    const size_t warnings = engine->log().Count(lb::LogLevel::Warning);
    engine->RunGameSeconds(2.0, 0.02);  // the first introduction line starts
    clown->enemy->object().SetActive(true);  // hidden while the introduction runs
    clown->StartSprayReplicy();
    // The switch is made through the introduction's language data, yet the clown's next line has
    // to follow it. The sprayed line started earlier and stays French.
    intro->languageData->idLanguage = 10;  // German, as the menu's list sets it
    clown->StartShotReplicy();
    const auto played = Played();
    for (const char* want : {"sounds/voices/french/Intro01.ogg", "sounds/voices/french/ClownSprayed.ogg",
                             "sounds/voices/german/ClownShot.ogg"})
        EXPECT_NE(std::find(played.begin(), played.end(), want), played.end()) << want;
    // the line lasts as long as its recording, so the next one waits for it
    auto recorded = lb::AudioSystem::Of(*engine).LoadFile("sounds/voices/french/Intro01.ogg");
    ASSERT_TRUE(recorded);
    EXPECT_GT(recorded->length(), 1.0f);
    EXPECT_EQ(intro->dialogId, 1);
    EXPECT_EQ(engine->log().Count(lb::LogLevel::Warning), warnings);
}

TEST_F(Voices, OnTheDesktopTheClownsRecordedLineIsHeardFromWhereItStands) {
    Load(4);  // Ukrainian
    lb::AudioSystem& audio = lb::AudioSystem::Of(*engine);
    // Without a decoder a loaded recording carries its length but no samples, so it could not be
    // rendered below.
    audio.SetDecoder(desktop::DecodeSoundBytes);
    auto backend = std::make_unique<desktop::OpenAlBackend>(engine->log(), desktop::OpenAlBackend::Device::Loopback);
    if (!backend->audible()) GTEST_SKIP() << "OpenAL has no loopback device here";
    // Taken before the pointer is moved. The move hands over ownership and leaves the backend
    // where it is, so al stays valid as long as the audio system keeps it.
    desktop::OpenAlBackend& al = *backend;
    audio.SetBackend(std::move(backend));
    engine->RunGameSeconds(0.5, 0.02);  // before the television's first line
    ASSERT_NE(audio.listener(), nullptr);
    for (int side : {1, -1}) {
        SCOPED_TRACE(side > 0 ? "clown on the right" : "clown on the left");
        // the player steps four metres to the clown's side, looking the way it did
        lb::SceneObject& body = clown->enemy->object();
        body.SetActive(true);
        lb::SceneObject* player = engine->Find("Player");
        ASSERT_NE(player, nullptr);
        // Puts the clown four metres along the player's own x axis. For an unturned player and a
        // clown at x = 10, side 1 places the player at x = 6 with the clown on its right, and side
        // -1 places it at x = 14.
        lb::Vector3 at = body.transform().position() - player->transform().rotation() * lb::Vector3{4.0f * side, 0, 0};
        // Keeps the player's own height, so that only the sideways offset differs.
        at.y = player->transform().position().y;
        player->SetActive(false);
        player->transform().SetPosition(at);
        player->SetActive(true);
        clown->StartSprayReplicy();
        engine->RunFrames(1, 0.02);  // places the listener
        // Renders half a second of sound as interleaved left and right samples.
        const auto pcm = al.Render(desktop::OpenAlBackend::kLoopbackRate / 2);
        double left = 0, right = 0;
        // Sums the squares of each channel, which measures energy whatever the sign of the
        // samples.
        for (size_t i = 0; i + 1 < pcm.size(); i += 2) left += pcm[i] * pcm[i], right += pcm[i + 1] * pcm[i + 1];
        const double near = side > 0 ? right : left, far = side > 0 ? left : right;
        EXPECT_GT(near, 1.0) << "the recorded line is audible";
        EXPECT_GT(near, 2 * far) << near << " against " << far;
        // Ends the line so that it does not sound into the rendering for the other side.
        clown->audioSource->Stop();
    }
    auto heard = game::SpokenLine(*engine, 4, "ClownSprayed", nullptr);
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->hasSamples());
}

TEST(PackagedSounds, EveryFileDecodesAndIsHeard) {
    lb::Log log;
    const auto clips = desktop::LoadSoundFolder((fs::path(LB_CONTENT_DIR) / "sounds").string(), log);
    EXPECT_EQ(log.Count(lb::LogLevel::Warning), 0u);
    for (const char* name : {"FootstepWood0", "FootstepWater2", "ClownStepMetal1", "DoorOpen", "DoorClose", "DoorLocked",
                             "ClownBash", "ItemKnock1", "ItemClink2", "MusicChase", "MusicAmbient", "PodvalMusic",
                             "MusicUpstairs", "MusicMine", "DrawerOpen", "DrawerClose", "HitClown", "ClownPunch",
                             "DeathFall", "DoorKey", "PickUp"})
        EXPECT_TRUE(clips.count(name)) << name;
    for (const auto& [name, clip] : clips) {
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // Music has to last at least six seconds because it repeats, while any other sound must
        // end within two.
        if (name.starts_with("Music") || name == "PodvalMusic") {
            EXPECT_GE(clip->length(), 6.0f) << name << " loops too soon";
        } else {
            EXPECT_LT(clip->length(), 2.0f) << name;
        }
    }
}

TEST(VoiceFallback, AMissingOrBrokenRecordingFallsBackToEnglishThenTheSyntheticVoiceWarningOnce) {
    const fs::path content = lbtest::MakeTempDir("voice-fallback");
    fs::create_directories(content / "sounds/voices/english");
    fs::create_directories(content / "sounds/voices/russian");
    fs::copy_file(fs::path(LB_CONTENT_DIR) / "sounds/voices/english/Intro01.ogg", content / "sounds/voices/english/Intro01.ogg");
    // Sets up both ways down: Intro01 exists only in English, and Intro02 exists only as an
    // unreadable Russian file.
    std::ofstream(content / "sounds/voices/russian/Intro02.ogg") << "not a sound";
    for (bool decoder : {false, true}) {
        SCOPED_TRACE(decoder ? "desktop decoder" : "headless");
        lb::EngineOptions o;
        o.dataDir = lbtest::MakeTempDir("voice-fallback-data");
        o.contentDir = content;
        // A new engine for each pass starts with an empty log and has not warned about any file
        // yet, so both passes can expect the same count.
        lb::Engine engine(o);
        if (decoder) lb::AudioSystem::Of(engine).SetDecoder(desktop::DecodeSoundBytes);
        auto standIn = lb::AudioClip::Silence("IntroStandIn", 2.6f);
        const int russian = 1;

        auto english = game::SpokenLine(engine, russian, "Intro01", standIn);
        ASSERT_TRUE(english);
        EXPECT_EQ(english->name, "sounds/voices/english/Intro01.ogg");
        EXPECT_EQ(english->hasSamples(), decoder);
        EXPECT_TRUE(engine.log().Contains("sounds/voices/russian/Intro01.ogg is missing; the English recording plays",
                                          lb::LogLevel::Warning));

        // Compares pointers: the very clip passed in must come back once the Russian file fails to
        // read and no English one exists.
        EXPECT_EQ(game::SpokenLine(engine, russian, "Intro02", standIn), standIn);
        EXPECT_TRUE(engine.log().Contains("sounds/voices/russian/Intro02.ogg is unreadable", lb::LogLevel::Warning));
        EXPECT_TRUE(engine.log().Contains("sounds/voices/english/Intro02.ogg is missing; the synthetic voice plays",
                                          lb::LogLevel::Warning));
        const size_t warned = engine.log().Count(lb::LogLevel::Warning);
        // One warning for Intro01, and two for Intro02, which fails in Russian and then in
        // English.
        EXPECT_EQ(warned, 3u);
        // said once: the lines come back every few seconds
        EXPECT_EQ(game::SpokenLine(engine, russian, "Intro01", standIn), english);
        EXPECT_EQ(game::SpokenLine(engine, russian, "Intro02", standIn), standIn);
        // an unknown language id speaks English
        EXPECT_EQ(game::SpokenLine(engine, 99, "Intro01", standIn), english);
        EXPECT_EQ(engine.log().Count(lb::LogLevel::Warning), warned);
    }
}

}  // namespace
