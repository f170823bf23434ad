#pragma once
// Sound: clips with real lengths, sources that play them on top of one another, a listener, and
// the audio system that keeps playback on real (unscaled) time and hands every voice to a
// backend. Headless, the recording backend lists what played, when, where and how loud.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace lb {

class AudioClip {
public:
    AudioClip() = default;
    // A clip known by its length only (no samples): enough for timing.
    AudioClip(std::string name, float lengthSeconds, int channels = 1, int sampleRate = 44100);

    std::string name;
    int channels = 1;
    int sampleRate = 44100;
    // Interleaved, -1..1; may be empty when only the length matters.
    std::vector<float> samples;

    float length() const { return length_; }
    bool hasSamples() const { return !samples.empty(); }

    static std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, float hz, float amplitude = 0.5f,
                                           int sampleRate = 22050);
    static std::shared_ptr<AudioClip> Noise(const std::string& name, float seconds, uint32_t seed = 1,
                                            float amplitude = 0.5f, int sampleRate = 22050);
    static std::shared_ptr<AudioClip> Silence(const std::string& name, float seconds);
    // PCM 16-bit (or 8-bit) mono or stereo WAV. Returns none with the reason in `error` for
    // anything else; a cut-off data chunk keeps the whole frames it has.
    static std::shared_ptr<AudioClip> FromWav(const std::string& name, std::string_view bytes, std::string* error = nullptr);
    // An Ogg Vorbis file known by its length only, read from its headers and its last page
    // without decoding: the engine times a recorded line right where nothing is heard.
    static std::shared_ptr<AudioClip> FromOggHeaders(const std::string& name, std::string_view bytes,
                                                     std::string* error = nullptr);

private:
    float length_ = 0;
};

class AudioSource;

// One sound being played: a source's main clip or one of its one-shots.
struct AudioVoice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    std::string sourcePath;
    bool oneShot = false;
    bool loop = false;
    double startTime = 0;      // unscaled engine time
    double startGameTime = 0;  // game time, for scenario reports
    float clipTime = 0;        // seconds into the clip
    Vector3 position{};
    float volume = 1;  // effective: source volume x one-shot scale x mute x master x distance
    float pitch = 1;
    float spatialBlend = 0;
};

// What the front end implements to make voices audible.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void VoiceStarted(const AudioVoice&) = 0;
    // Position, volume or pitch changed (also master volume and mute).
    virtual void VoiceUpdated(const AudioVoice&) = 0;
    // Ended, stopped, cut off by a restart, or its source fell silent.
    virtual void VoiceStopped(const AudioVoice&) = 0;
    virtual void ListenerMoved(Vector3 /*position*/, Quaternion /*rotation*/) {}
};

// The headless backend: remembers every play and the voices still sounding.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        std::string clipName;
        std::string sourcePath;
        bool oneShot = false;
        double time = 0;      // unscaled
        double gameTime = 0;  // scaled
        Vector3 position{};
        float volume = 0;  // effective volume at the start
        float pitch = 1;
    };

    void VoiceStarted(const AudioVoice& v) override;
    void VoiceUpdated(const AudioVoice& v) override;
    void VoiceStopped(const AudioVoice& v) override;

    const std::vector<Play>& plays() const { return plays_; }
    // Every play of this clip, in order.
    std::vector<Play> Played(const std::string& clipName) const;
    size_t PlayCount(const std::string& clipName) const;
    // Voices sounding now, by id, with their current effective volume.
    const std::map<uint64_t, AudioVoice>& live() const { return live_; }
    bool IsSounding(const std::string& clipName) const;
    // Current effective volume of the first live voice of this clip; none when it is not sounding.
    std::optional<float> LiveVolume(const std::string& clipName) const;
    void Clear() { plays_.clear(); }

private:
    std::vector<Play> plays_;
    std::map<uint64_t, AudioVoice> live_;
};

class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(AudioListener, lb::Component, (), ())
};

}  // namespace lb

namespace lb::detail {
// A clip field is written in data by the clip's name (registered with the audio system or an
// asset path of a WAV file).
template <>
struct CodecOf<std::shared_ptr<AudioClip>> {
    static const FieldCodec* Get();
};
}  // namespace lb::detail

namespace lb {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy plays nothing yet.
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1; values outside are clamped where used
    float pitch = 1;
    bool mute = false;  // keeps playing silently
    bool loop = false;
    bool playOnAwake = true;  // plays the clip each time the source is enabled
    float spatialBlend = 0;   // 0: flat, 1: fully attenuated by distance to the listener
    float minDistance = 1;
    float maxDistance = 500;

    // Restarts the main clip from the beginning.
    void Play();
    // Plays on top of everything the source plays; the scale multiplies the volume (above 1 is
    // allowed, negative counts as 0).
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Ends the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // True while any sound of the source plays, one-shots included.
    bool isPlaying();
    // Seconds into the main clip.
    float time();
    void SetVolume(float v) { volume = Mathf::Clamp01(v); }
    // What a voice of scale 1 sounds like now (mute, master volume and distance applied).
    float EffectiveVolume(float scale = 1.0f) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct Voice {
        AudioVoice v;
        float scale = 1;
        double syncedAt = 0;
    };
    bool CanPlay(const char* what);
    Voice MakeVoice(std::shared_ptr<AudioClip> c, bool oneShot, float scale);
    // Brings playback up to the engine's real time; ended voices are stopped.
    void Advance();
    // Pushes changed volume, pitch or position to the backend.
    void PushUpdates();
    void StopAll();

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    double pausedAt_ = 0;

public:
    LB_COMPONENT(AudioSource, lb::Component,
                 (clip, volume, pitch, mute, loop, playOnAwake, spatialBlend, minDistance, maxDistance), (Play, Stop))
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    static AudioSystem& Of(Engine& e);
    SystemOrder order() const override { return SystemOrder::Audio; }

    // Scales every source, sounds already playing included; survives scene loads.
    void SetMasterVolume(float v);
    float masterVolume() const { return masterVolume_; }

    // Replaces the backend (the desktop plugs its own in); voices sounding are moved over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The headless backend, or none when another one is plugged in.
    RecordingAudioBackend* recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

    // Clips by name: registered ones first, then WAV files of the packaged assets
    // ("name", "name.wav", "sounds/name.wav"). A missing clip is logged once.
    void AddClip(std::shared_ptr<AudioClip> clip);
    std::shared_ptr<AudioClip> FindClip(const std::string& name);
    // The names of the clips registered so far (what the loaded scenes can play), in order.
    std::vector<std::string> ClipNames() const;

    // Recordings heard instead of the generated clips of the same name, for their own length (the
    // desktop's packaged sounds), so a longer recording is not cut off where its stand-in ends.
    void SetRecordings(std::map<std::string, std::shared_ptr<AudioClip>> clips) { recordings_ = std::move(clips); }

    // Turns a sound file's bytes into samples; the desktop plugs its decoder in. Without one, WAV
    // files are read as they are and Ogg files are known by their length only.
    using Decoder = std::function<std::shared_ptr<AudioClip>(const std::string& name, std::string_view bytes,
                                                             std::string* error)>;
    void SetDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
    // A packaged sound file by asset path (WAV or Ogg), named after its path and kept once read.
    // A file that is missing or does not decode is tried once: the first call gives the reason in
    // `error`, later ones return none and leave `error` empty, so callers warn once.
    std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);

    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    size_t playingSourceCount() const { return sources_.size(); }

    void EndFrame() override;
    void ComponentDestroyed(Component& c) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Track(AudioSource* s);
    void Untrack(AudioSource* s);
    uint64_t NextVoiceId() { return ++voiceIds_; }

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1;
    uint64_t voiceIds_ = 0;
    // Sources with something to play (advanced every frame).
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<std::string> missingClips_;
    Decoder decoder_;
    std::map<std::string, std::shared_ptr<AudioClip>> recordings_;
    std::map<std::string, std::shared_ptr<AudioClip>> files_;  // none: tried and failed
};

}  // namespace lb
