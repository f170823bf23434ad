/*
 * Plays the engine's voices on OpenAL sources and decodes sound files into clips. A started voice
 * gets a source from the idle list or a new one, a cached buffer for its clip, and an entry in
 * sources_ under its id; updates and stops find the source through that id. Stopped and finished
 * sources return to the idle list for reuse. A null context_ means there is no sound, and the
 * voice and listener calls then do nothing. The loaders at the end turn files or bytes into clips
 * keyed by name, the form SetOverrides takes.
 */
#include "app/desktop/OpenAlBackend.h"

#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace desktop {

namespace {
// Left-handed engine space to OpenAL's right-handed one.
void ToAl(lb::Vector3 v, ALfloat out[3]) {
    // Negating z mirrors the handedness, so a sound 3 units ahead at z = 3 lands at z = -3, which
    // is ahead for OpenAL's default listener.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
}  // namespace

OpenAlBackend::OpenAlBackend(lb::Log& log, Device device) : log_(log) {
    if (device == Device::Loopback) {
        // The loopback device is an OpenAL Soft extension, so its entry point is fetched at run
        // time; where it is missing, device_ stays null and the failure path below takes over.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device_ = open ? open(nullptr) : nullptr;
        if (device_) {
            // These attributes fix the mix format to stereo floats, which Render relies on when it
            // sizes its buffer at two floats a frame.
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,            kLoopbackRate,   0};
            context_ = alcCreateContext(device_, attrs);
            loopback_ = context_ != nullptr;
        }
    } else {
        device_ = alcOpenDevice(nullptr);
        if (device_) context_ = alcCreateContext(device_, nullptr);
    }
    // Either failure ends here with both handles released and nulled, so that the later calls and
    // the destructor need to test only context_.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        log_.Warning("Sound: no audio device could be opened; the game runs silent");
        return;
    }
    alDistanceModel(AL_NONE);
}

OpenAlBackend::~OpenAlBackend() {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context must be current for all of these calls and is released before it is
    // destroyed.
    for (auto& [id, s] : sources_) {
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    for (ALuint s : idle_) alDeleteSources(1, &s);
    for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Returns the clip's OpenAL buffer, made on first use and then kept in buffers_ until the backend
// is destroyed. The key is the clip's address, so two clips of the same name get separate buffers.
// Float samples are clamped to -1..1 before they are scaled to 16 bits, so an overdriven sample
// saturates instead of wrapping; 0.5 becomes 16384.
ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const lb::AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    ALuint buffer = 0;
    const int channels = std::clamp(clip->channels, 1, 2);
    std::vector<int16_t> pcm(clip->samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(clip->samples[i], -1.0f, 1.0f) * 32767.0f));
    if (pcm.empty()) {
        // a clip known by its length only sounds as silence of that length
        size_t frames = static_cast<size_t>(std::max(1.0f, clip->length() * static_cast<float>(clip->sampleRate)));
        // Half a second of mono at 44100 Hz gives 22050 zeros. The floor of one frame above keeps
        // the buffer from being empty when the length is zero.
        pcm.assign(frames * static_cast<size_t>(channels), 0);
    }
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), std::max(1000, clip->sampleRate));
    buffers_[clip.get()] = {clip, buffer};  // holding the clip keeps its address from being reused
    return buffer;
}

void OpenAlBackend::Place(ALuint s, const lb::AudioVoice& v) {
    alSourcef(s, AL_GAIN, std::max(0.0f, v.volume));
    // A source's gain is capped at 1 by default; the higher cap lets volumes above 1 through.
    alSourcef(s, AL_MAX_GAIN, 4.0f);
    alSourcef(s, AL_PITCH, std::clamp(v.pitch, 0.05f, 4.0f));
    // The blend acts as a switch here, not a mix: from 0.5 up the voice sits at its world
    // position, below that it is pinned to the listener and heard centred. Both branches set the
    // relative flag, since a reused source still carries the last voice's setting.
    if (v.spatialBlend >= 0.5f) {
        ALfloat p[3];
        ToAl(v.position, p);
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(s, AL_POSITION, p);
    } else {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
    }
}

// Collects sources that played to their end without a VoiceStopped call. Looping sources do not
// reach AL_STOPPED by themselves, so they stay until stopped explicitly. Detaching the buffer
// leaves the idle source with no tie to its old clip.
void OpenAlBackend::ReapFinished() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alSourcei(it->second, AL_BUFFER, 0);
            idle_.push_back(it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::VoiceStarted(const lb::AudioVoice& v) {
    if (!context_ || !v.clip) return;
    // A voice started again under the same id first gives its old source back; otherwise the
    // assignment at the end would overwrite the only handle to it.
    VoiceStopped(v);
    // Finished sources are gathered only when the idle list has run dry, so until then they still
    // count in liveVoices.
    if (idle_.empty()) ReapFinished();
    std::shared_ptr<const lb::AudioClip> clip = v.clip;
    if (auto o = overrides_.find(v.clipName); o != overrides_.end()) clip = o->second;
    ALuint s = 0;
    if (!idle_.empty()) {
        s = idle_.back();
        idle_.pop_back();
    } else {
        // Clears any older error, so that the check after alGenSources reports on that call alone.
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return;  // out of voices: this one is not heard
    }
    alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    Place(s, v);
    // The offset is applied after the buffer is attached, because it is measured within that
    // buffer, and before playing, so the voice starts at that point.
    if (v.clipTime > 0) alSourcef(s, AL_SEC_OFFSET, v.clipTime);
    alSourcePlay(s);
    sources_[v.id] = s;
}

void OpenAlBackend::VoiceUpdated(const lb::AudioVoice& v) {
    if (!context_) return;
    auto it = sources_.find(v.id);
    if (it != sources_.end()) Place(it->second, v);
}

void OpenAlBackend::VoiceStopped(const lb::AudioVoice& v) {
    if (!context_) return;
    auto it = sources_.find(v.id);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alSourcei(it->second, AL_BUFFER, 0);
    idle_.push_back(it->second);
    sources_.erase(it);
}

// Turns the rotation into forward and up vectors and converts each one, since AL_ORIENTATION takes
// the forward vector followed by the up vector.
void OpenAlBackend::ListenerMoved(lb::Vector3 position, lb::Quaternion rotation) {
    if (!context_) return;
    ALfloat p[3], f[3], u[3];
    ToAl(position, p);
    ToAl(rotation * lb::Vector3::Forward(), f);
    ToAl(rotation * lb::Vector3::Up(), u);
    const ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

// The result has two floats for each requested frame, so 441 frames give 882 floats, or 10 ms at
// the loopback rate. Without a loopback context it is plain silence of that size, and a count of
// zero or less gives an empty vector.
std::vector<float> OpenAlBackend::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return out;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (render) render(device_, out.data(), frames);
    return out;
}

namespace {
// libsndfile reading from memory, so packaged assets decode wherever they come from.
struct Memory {
    // Only a view: the bytes must outlive the decoding that reads through it.
    std::string_view bytes;
    sf_count_t at = 0;
};
sf_count_t MemLength(void* m) { return static_cast<sf_count_t>(static_cast<Memory*>(m)->bytes.size()); }
sf_count_t MemSeek(sf_count_t offset, int whence, void* p) {
    auto* m = static_cast<Memory*>(p);
    const sf_count_t size = MemLength(m);
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->at + offset : size + offset;
    // Seeks are held within the data: from 90 in a 100-byte file, 20 forward stops at 100. MemRead
    // depends on this to keep its remaining count from going negative.
    m->at = std::clamp<sf_count_t>(to, 0, size);
    return m->at;
}
sf_count_t MemRead(void* out, sf_count_t count, void* p) {
    auto* m = static_cast<Memory*>(p);
    // A read past the end is cut short: asking for 20 bytes at 90 of 100 copies 10, and the next
    // read returns 0, which signals the end.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, MemLength(m) - m->at);
    std::memcpy(out, m->bytes.data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* p) { return static_cast<Memory*>(p)->at; }
}  // namespace

// Decodes a whole sound in one call and copies its samples into the clip, so the bytes are not
// needed afterwards. On failure it returns null and fills the error text if one was given.
std::shared_ptr<lb::AudioClip> DecodeSoundBytes(const std::string& name, std::string_view bytes, std::string* error) {
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    Memory memory{bytes};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!f) {
        if (error) *error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.samplerate <= 0) {
        sf_close(f);
        if (error) *error = "only mono or stereo sounds with samples are used";
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    if (got <= 0) {
        if (error) *error = "no samples could be read";
        return nullptr;
    }
    // The header can announce more frames than decode, so the vector is cut to what arrived and
    // the length is computed from it: 900 stereo frames leave 1800 floats.
    samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
    auto clip = std::make_shared<lb::AudioClip>(name, static_cast<float>(got) / static_cast<float>(info.samplerate),
                                                info.channels, info.samplerate);
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<lb::AudioClip> DecodeSound(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty reason means the file was read and decoding may go ahead; the decoder then writes
    // its own reason into the same string if it fails.
    std::string why = in.bad() || !std::filesystem::is_regular_file(path) ? "cannot be read" : "";
    auto clip = why.empty() ? DecodeSoundBytes(std::filesystem::path(path).stem().string(), bytes, &why) : nullptr;
    if (!clip && error) *error = "\"" + path + "\": " + why;
    return clip;
}

std::map<std::string, std::shared_ptr<lb::AudioClip>> LoadSoundFolder(const std::string& folder, lb::Log& log) {
    std::map<std::string, std::shared_ptr<lb::AudioClip>> out;
    std::error_code ec;
    // A folder that does not exist gives an empty map without a warning.
    if (!std::filesystem::is_directory(folder, ec)) return out;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = e.path().extension().string();
        // The extension comparison is case-sensitive, so a file ending in .WAV is not picked up.
        if (e.is_regular_file(ec) && (ext == ".wav" || ext == ".flac" || ext == ".ogg")) files.push_back(e.path());
    }
    // Directory order is unspecified, so sorting settles which file wins when two share a stem:
    // bell.wav comes after bell.flac and replaces it.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::string why;
        if (auto clip = DecodeSound(p.string(), &why)) out[clip->name] = clip;
        else log.Warning("Sound: skipped " + why);
    }
    return out;
}

std::map<std::string, std::shared_ptr<lb::AudioClip>> LoadSoundFolders(const std::vector<std::string>& folders, lb::Log& log) {
    std::map<std::string, std::shared_ptr<lb::AudioClip>> out;
    for (const std::string& f : folders)
        for (auto& [name, clip] : LoadSoundFolder(f, log)) out[name] = clip;
    return out;
}

}  // namespace desktop
