#pragma once
// The engine's voices through OpenAL Soft. The engine already folds distance into each voice's
// volume, so OpenAL attenuates nothing (AL_NONE) and uses positions only to place sounds around
// the listener. Packaged sounds of the same name stand in for the generated clips of the prefabs.
// With no device the backend stays silent and says so once.
#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace desktop {

class OpenAlBackend : public lb::AudioBackend {
public:
    enum class Device { Default, Loopback };
    static constexpr int kLoopbackRate = 44100;

    OpenAlBackend(lb::Log& log, Device device = Device::Default);
    ~OpenAlBackend() override;

    bool audible() const { return context_ != nullptr; }
    // Clips heard instead of those of the same name (the packaged sounds).
    void SetOverrides(std::map<std::string, std::shared_ptr<lb::AudioClip>> clips) { overrides_ = std::move(clips); }

    void VoiceStarted(const lb::AudioVoice& v) override;
    void VoiceUpdated(const lb::AudioVoice& v) override;
    void VoiceStopped(const lb::AudioVoice& v) override;
    void ListenerMoved(lb::Vector3 position, lb::Quaternion rotation) override;

    // Loopback device only: mixes this many stereo frames (interleaved floats).
    std::vector<float> Render(int frames);
    size_t liveVoices() const { return sources_.size(); }

private:
    ALuint BufferFor(const std::shared_ptr<const lb::AudioClip>& clip);
    void Place(ALuint source, const lb::AudioVoice& v);
    void ReapFinished();

    lb::Log& log_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    std::map<std::string, std::shared_ptr<lb::AudioClip>> overrides_;
    std::map<const lb::AudioClip*, std::pair<std::shared_ptr<const lb::AudioClip>, ALuint>> buffers_;
    std::map<uint64_t, ALuint> sources_;
    std::vector<ALuint> idle_;
};

// Decodes every sound file (WAV, FLAC, Ogg) in a folder with libsndfile; clips are named after
// the file without its extension. Files that do not decode are reported and skipped.
std::map<std::string, std::shared_ptr<lb::AudioClip>> LoadSoundFolder(const std::string& folder, lb::Log& log);
// The sounds of several folders by name; a later folder's file replaces an earlier one's.
std::map<std::string, std::shared_ptr<lb::AudioClip>> LoadSoundFolders(const std::vector<std::string>& folders, lb::Log& log);
std::shared_ptr<lb::AudioClip> DecodeSound(const std::string& path, std::string* error);
// The same from a file's bytes (the audio system's decoder on the desktop).
std::shared_ptr<lb::AudioClip> DecodeSoundBytes(const std::string& name, std::string_view bytes, std::string* error);

}  // namespace desktop
