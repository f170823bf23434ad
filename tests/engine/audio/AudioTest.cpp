/*
 * Drives audio sources through engine frames and checks what reaches a recording backend: which
 * clips started, where, how loud, and which still sound. The fixture tests start from one source
 * on an object at (3, 0, 4), holding a one-second clip, and then let time pass by running frames.
 * The two WAV tests need no engine; they build file bytes in memory and hand them to the clip
 * decoder.
 */
#include "engine/audio/Audio.h"

#include <cstring>

#include "support/EngineFixture.h"

using namespace lb;

namespace {

class AudioTest : public lbtest::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Make below needs a running engine.
        EngineTest::SetUp();
        // The waits in the tests are picked around these lengths, 1 s and 0.25 s, so changing
        // either shifts what they prove.
        voice = AudioClip::Tone("voice", 1.0f, 440);
        thud = AudioClip::Silence("thud", 0.25f);
        obj = Make("Clown");
        obj->transform().SetPosition({3, 0, 4});
        source = obj->AddComponent<AudioSource>();
        source->clip = voice;
    }
    AudioSystem& audio() { return AudioSystem::Of(*engine); }
    // Dereferenced without a check, so the fixture's engine has to be running on the recording
    // backend.
    RecordingAudioBackend& rec() { return *audio().recording(); }

    std::shared_ptr<AudioClip> voice, thud;
    SceneObject* obj = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayIsRecordedWithWhereWhenAndHowLoud) {
    // Moves the clock off zero, so the recorded start time of 3 / 60 = 0.05 s can't be mistaken
    // for a default.
    Frames(3);
    source->SetVolume(0.5f);
    source->Play();
    auto plays = rec().Played("voice");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].sourcePath, "Clown");
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_NEAR(plays[0].time, 3.0 / 60, 1e-9);
    EXPECT_EQ(plays[0].position, (Vector3{3, 0, 4}));
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // Three frames past the end of the one-second clip.
    Seconds(1.05);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(rec().IsSounding("voice"));
}

TEST_F(AudioTest, OneShotsCountAsPlayingAndStopCutsThemAll) {
    source->Play();
    source->PlayOneShot(thud);
    source->PlayOneShot(thud, 2.5f);  // above 1 is allowed
    // The main clip and two overlapping one-shots: a one-shot doesn't replace an earlier one, even
    // of the same clip.
    EXPECT_EQ(rec().live().size(), 3u);
    EXPECT_FLOAT_EQ(rec().plays().back().volume, 2.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(rec().live().empty());

    // A negative volume is raised to 0, and the silent sound still counts as playing until its
    // 0.25 s are over.
    source->PlayOneShot(thud, -1.0f);
    EXPECT_FLOAT_EQ(rec().plays().back().volume, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone makes the source playing";
    Seconds(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ARecordingOfTheSameNamePlaysForItsOwnLength) {
    // The recording is matched by clip name and lasts 1.5 s. The check at 1.0 s falls between the
    // two lengths and the one at 1.6 s after both, so only the longer length passes.
    audio().SetRecordings({{"thud", AudioClip::Silence("thud", 1.5f)}});
    source->PlayOneShot(thud);
    Seconds(1.0);
    EXPECT_TRUE(source->isPlaying()) << "cut off where the 0.25 s stand-in ends";
    Seconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec().PlayCount("thud"), 1u);
}

TEST_F(AudioTest, PlayRestartsTheMainClipButKeepsOneShots) {
    source->Play();
    // The same clip as the main sound, so a restart that stopped sounds by clip would wrongly end
    // this one too.
    source->PlayOneShot(voice);
    Seconds(0.5);
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    // Two rather than three: the restart replaced the old main sound.
    EXPECT_EQ(rec().live().size(), 2u);
    // By now 1.1 s have passed since the one-shot began, but only 0.6 s since the restart.
    Seconds(0.6);
    EXPECT_TRUE(source->isPlaying()) << "the restarted clip is still playing";
    EXPECT_EQ(rec().live().size(), 1u) << "the one-shot ended on its own";
}

TEST_F(AudioTest, DisabledOrHiddenSourcePlaysNothingAndFallsSilent) {
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(Logged("disabled audio source: Clown (the source is disabled)", LogLevel::Warning));
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(true);
    source->Play();
    source->PlayOneShot(thud);
    // Hiding the object silences the main clip and the one-shot together.
    obj->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(rec().live().empty());
    source->PlayOneShot(thud);
    EXPECT_TRUE(Logged("(its object is inactive)", LogLevel::Warning));
    // The refused one-shot isn't recorded; the one counted is from before the object was hidden.
    EXPECT_EQ(rec().PlayCount("thud"), 1u);
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    auto* alarm = Make("Alarm");
    // Hidden while the clip and loop are set, because playback begins at the moment of enabling
    // and needs both by then.
    alarm->SetActive(false);
    auto* s = alarm->AddComponent<AudioSource>();
    s->clip = voice;
    s->loop = true;
    alarm->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Seconds(2.5);
    EXPECT_TRUE(s->isPlaying()) << "looping";
    s->SetEnabled(false);
    s->SetEnabled(true);
    // One play for the first showing and one for the re-enable; going round the loop adds none.
    EXPECT_EQ(rec().PlayCount("voice"), 2u);
}

TEST_F(AudioTest, MasterVolumeActsOnLiveSoundsAndSurvivesSceneLoads) {
    source->loop = true;
    source->SetVolume(0.8f);
    source->Play();
    audio().SetMasterVolume(0.5f);
    // 0.8 from the source times 0.5 from the master, applied with no frame in between.
    EXPECT_FLOAT_EQ(*rec().LiveVolume("voice"), 0.4f);
    // Values above 1 are held at 1.
    audio().SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
    audio().SetMasterVolume(0.25f);

    // A plain field, so the change reaches the live sound when the next frame runs.
    source->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(*rec().LiveVolume("voice"), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted sources keep playing";
    float before = source->time();
    source->mute = false;
    Frames(1);
    EXPECT_GT(source->time(), before) << "and continue from where they are";

    engine->RegisterScene("Next", [](Scene&) {});
    engine->LoadScene("Next");
    Frames(2);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).masterVolume(), 0.25f);
    EXPECT_TRUE(rec().live().empty()) << "the old scene's sounds end with it";
}

TEST_F(AudioTest, PlaybackRunsOnRealTimeWhileGameTimeIsFrozen) {
    engine->SetTimeScale(0);
    Frames(1);
    source->Play();
    // 66 frames at 60 a second outlast the one-second clip.
    engine->RunFrames(66);  // 1.1 s of real time, no game time
    EXPECT_EQ(engine->time(), 0.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PitchChangesHowLongAClipLasts) {
    // Double pitch halves the clip to 0.5 s.
    source->pitch = 2;
    source->Play();
    Seconds(0.55);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DistanceToTheListenerAttenuatesSpatialSounds) {
    Make("Ears")->AddComponent<AudioListener>();  // at the origin, the source 5 away
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->Play();
    // Minimum distance over actual distance, 1 / 5.
    EXPECT_NEAR(rec().plays().back().volume, 0.2f, 1e-5f);
    source->spatialBlend = 0.5f;
    Frames(1);
    // Half unattenuated and half attenuated: 0.5 * 1 + 0.5 * 0.2.
    EXPECT_NEAR(*rec().LiveVolume("voice"), 0.6f, 1e-5f);
}

TEST_F(AudioTest, ClipFieldIsSetFromDataByName) {
    // Data names clips by string, so the clip must be registered before the field can be set.
    audio().AddClip(thud);
    WriteField(*source, "clip", "thud");
    EXPECT_EQ(source->clip, thud);
    EXPECT_EQ(ReadField(*source, "clip"), "thud");
    EXPECT_THROW(WriteField(*source, "clip", "nothing-like-it"), FieldError);
    EXPECT_TRUE(Logged("\"nothing-like-it\" was not found", LogLevel::Warning));
}

// ------------------------------------------------------------------ WAV files

std::string Wav(int channels, int bits, int rate, const std::vector<int16_t>& samples) {
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the host.
    auto u32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto u16 = [](std::string& s, uint16_t v) { s += static_cast<char>(v & 0xff), s += static_cast<char>(v >> 8); };
    std::string data;
    // 8-bit WAV samples are unsigned with silence at 128, so 64 is stored as 192. The void cast
    // gives both branches the same type.
    for (int16_t v : samples) bits == 16 ? u16(data, static_cast<uint16_t>(v)) : void(data += static_cast<char>(v + 128));
    std::string s = "RIFF";
    u32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);
    u16(s, static_cast<uint16_t>(channels));
    u32(s, static_cast<uint32_t>(rate));
    u32(s, static_cast<uint32_t>(rate * channels * bits / 8));
    u16(s, static_cast<uint16_t>(channels * bits / 8));
    u16(s, static_cast<uint16_t>(bits));
    s += "LIST";  // an extra chunk of odd size, padded, before the data
    u32(s, 3);
    s += "abc";
    // The declared size of 3 leaves out this pad byte; a reader that skips only 3 bytes would find
    // the next chunk name one byte off.
    s += '\0';
    s += "data";
    u32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

TEST(WavReader, DecodesPcmMonoAndStereo) {
    std::string err;
    // Eight samples in two channels are four frames. Samples are scaled by 32768, so 16384 becomes
    // 0.5 and -32768 becomes -1.
    auto stereo = AudioClip::FromWav("s", Wav(2, 16, 8000, {16384, -32768, 0, 32767, 100, 200, 300, 400}), &err);
    ASSERT_TRUE(stereo) << err;
    EXPECT_TRUE(err.empty());
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_FLOAT_EQ(stereo->length(), 4.0f / 8000);
    EXPECT_FLOAT_EQ(stereo->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(stereo->samples[1], -1.0f);

    auto mono8 = AudioClip::FromWav("m", Wav(1, 8, 100, {0, 64, -64}), &err);
    ASSERT_TRUE(mono8) << err;
    EXPECT_FLOAT_EQ(mono8->length(), 0.03f);
    EXPECT_FLOAT_EQ(mono8->samples[1], 0.5f);
}

TEST(WavReader, CutOffDataKeepsWholeFramesAndBrokenFilesAreRefusedWithAReason) {
    std::string good = Wav(2, 16, 1000, std::vector<int16_t>(200, 7));
    std::string err;
    // 100 frames of 4 bytes lose 3 bytes, leaving 397: 99 whole frames and one spare byte. The
    // clip is still returned, with the message as a warning.
    auto cut = AudioClip::FromWav("c", good.substr(0, good.size() - 3), &err);
    ASSERT_TRUE(cut);
    EXPECT_FLOAT_EQ(cut->length(), 99.0f / 1000);
    EXPECT_NE(err.find("cut off"), std::string::npos);

    std::string fmtIsFloat = good;
    // Low byte of the format code, after the 12-byte file header and the 8-byte chunk header.
    fmtIsFloat[20] = 3;
    struct Case {
        std::string bytes, reason;
    };
    for (const Case& c : {Case{"", "RIFF"}, Case{"RIFF\x10\0\0\0WAVX", "RIFF"}, Case{good.substr(0, 30), "format chunk"},
                          Case{fmtIsFloat, "PCM"}, Case{Wav(3, 16, 1000, {1, 2, 3}), "channels"},
                          Case{good.substr(0, 44), "no data"}}) {
        EXPECT_FALSE(AudioClip::FromWav("x", c.bytes, &err)) << c.reason;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    // Every prefix of a valid file decodes or is refused; none reads past the end.
    for (size_t n = 0; n <= good.size(); ++n) {
        auto clip = AudioClip::FromWav("p", std::string_view(good).substr(0, n), &err);
        if (clip) {
            // Each sample takes two bytes, so more samples than this would mean bytes were read
            // beyond the prefix.
            EXPECT_LE(clip->samples.size() * 2, n);
        }
    }
}

}  // namespace
