/*
 * Turns WAV bytes, Ogg Vorbis headers or generated waves into clips, and plays them as voices
 * whose position is worked out from the engine's unscaled clock rather than reported by an output
 * device. A source owns one main voice and a list of one-shots; starting either tracks the source
 * in the system and announces the voice to the backend. At the end of a frame the system advances
 * each tracked source, drops those left without voices, and sends changed values for the rest.
 * Voices must be advanced before they are paused, replaced or updated, because elapsed time is
 * charged at the pitch last stored in the voice.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace lb {

LB_REGISTER(AudioSource)
LB_REGISTER(AudioListener)

// ------------------------------------------------------------------ clips

AudioClip::AudioClip(std::string clipName, float lengthSeconds, int ch, int rate)
    : name(std::move(clipName)), channels(ch), sampleRate(rate), length_(std::max(0.0f, lengthSeconds)) {}

// Mono sine wave. The sample count is cut to a whole number: 0.5 s at 8000 Hz gives 4000 samples.
// A negative length gives none.
std::shared_ptr<AudioClip> AudioClip::Tone(const std::string& name, float seconds, float hz, float amplitude, int rate) {
    auto c = std::make_shared<AudioClip>(name, seconds, 1, rate);
    size_t n = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
    c->samples.resize(n);
    // Phase step per sample in radians: 1000 Hz at a rate of 8000 gives pi/4, so one cycle takes 8
    // samples. Kept in double so the phase stays accurate over long clips.
    const double w = 2.0 * 3.14159265358979323846 * hz / rate;
    for (size_t i = 0; i < n; ++i) c->samples[i] = amplitude * static_cast<float>(std::sin(w * static_cast<double>(i)));
    return c;
}

// The same seed repeats the same noise with one standard library; the distribution's exact output
// may differ between libraries.
std::shared_ptr<AudioClip> AudioClip::Noise(const std::string& name, float seconds, uint32_t seed, float amplitude, int rate) {
    auto c = std::make_shared<AudioClip>(name, seconds, 1, rate);
    size_t n = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
    c->samples.resize(n);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    for (auto& s : c->samples) s = dist(gen);
    return c;
}

// Carries a length but no samples. Voices run on the length alone, so such a clip still plays for
// its full time.
std::shared_ptr<AudioClip> AudioClip::Silence(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, seconds);
}

namespace {
// Little-endian, built from the highest byte down: 10 B1 02 00 becomes 0x0002B110, or 176400. The
// cast to unsigned stops bytes above 127 from being sign-extended. The caller must have checked
// that four bytes exist at `at`.
uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
}  // namespace

// Walks the chunks first and checks the format afterwards, so the order of chunks does not matter.
// Null means failure, with the reason in `error`; a clip returned together with a non-empty
// `error` was cut short but is usable. `error` may be null.
std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, std::string_view b, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (error) error->clear();
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("not a RIFF/WAVE file");
    bool haveFormat = false;
    uint16_t channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    std::string_view data;
    bool haveData = false, cut = false;
    uint64_t declaredData = 0;
    size_t at = 12;
    // A chunk header takes 8 bytes; a shorter tail is ignored.
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        uint64_t left = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || left < 16) return fail("format chunk is cut off");
            uint16_t tag = U16(b, body);
            // The plain format code is held in the first two bytes of the sub-format identifier.
            if (tag == 0xFFFE && size >= 26 && left >= 26) tag = U16(b, body + 24);  // extensible: sub-format
            if (tag != 1) return fail("only PCM samples are supported (format " + std::to_string(tag) + ")");
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            declaredData = size;
            // A data chunk that claims 1000 bytes with 600 present is kept as 600. Lowering `size`
            // also gets it past the break below, and the walk then ends at the end of the input.
            if (size > left) {
                size = left;
                cut = true;
            }
            // Only a view into the input; samples are converted after the format is known.
            data = b.substr(body, static_cast<size_t>(size));
            haveData = true;
        }
        if (size > left) break;  // a cut-off chunk other than data: nothing follows
        // Chunks are padded to an even length: a 5-byte body at offset 20 puts the next header at
        // 26, not 25.
        at = body + static_cast<size_t>(size) + (size & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (channels != 1 && channels != 2) return fail(std::to_string(channels) + " channels (mono or stereo only)");
    if (bits != 16 && bits != 8) return fail(std::to_string(bits) + "-bit samples (16-bit or 8-bit only)");
    if (rate == 0 || rate > 384000) return fail("sample rate " + std::to_string(rate));
    // Stereo 16-bit must give 4. As channels and bits are already known to be non-zero, this also
    // rules out a zero divisor in the frame counts below.
    if (blockAlign != channels * bits / 8) return fail("inconsistent block size " + std::to_string(blockAlign));
    if (!haveData) return fail("no data chunk");

    // Rounds down, so a partial last frame is dropped: 10 bytes in blocks of 4 make 2 frames.
    size_t frames = data.size() / blockAlign;
    auto clip = std::make_shared<AudioClip>(name, static_cast<float>(frames) / static_cast<float>(rate), channels,
                                            static_cast<int>(rate));
    size_t count = frames * channels;
    clip->samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // 16-bit samples are signed, 8-bit ones are unsigned around 128. Both map to -1 up to just
        // under 1: -32768 and 0 give -1, while 255 gives about 0.992.
        if (bits == 16) clip->samples[i] = static_cast<float>(static_cast<int16_t>(U16(data, i * 2))) / 32768.0f;
        else clip->samples[i] = (static_cast<float>(static_cast<uint8_t>(data[i])) - 128.0f) / 128.0f;
    }
    if (cut && error)
        *error = "data is cut off: " + std::to_string(frames) + " of " + std::to_string(declaredData / blockAlign) + " frames kept";
    return clip;
}

// Decodes no audio: it reads channels and rate from the first page and the length from the last,
// and leaves `samples` empty. That is enough for voices to be timed.
std::shared_ptr<AudioClip> AudioClip::FromOggHeaders(const std::string& name, std::string_view b, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (error) error->clear();
    // A page: "OggS", version, flags, granule position (8 bytes), serial, sequence, checksum,
    // segment count, then the segment table; the first page holds the identification header.
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return fail("not an Ogg file");
    const size_t segments = static_cast<uint8_t>(b[26]);
    // The fixed page header is 27 bytes, followed by one table byte per segment. With one segment
    // the packet starts at 28, the channel count is at 39 and the rate at 40.
    const size_t packet = 27 + segments;
    // The 16 bytes cover the furthest read below, the four rate bytes at packet + 12.
    if (b.size() < packet + 16 || b.substr(packet, 7) != std::string_view("\x01vorbis", 7))
        return fail("not an Ogg Vorbis stream");
    const int channels = static_cast<uint8_t>(b[packet + 11]);
    const uint32_t rate = U32(b, packet + 12);
    if (channels < 1 || channels > 2) return fail(std::to_string(channels) + " channels (mono or stereo only)");
    if (rate == 0 || rate > 384000) return fail("sample rate " + std::to_string(rate));
    // The last page's granule position is the stream's length in frames.
    const size_t last = b.rfind("OggS");
    // A whole 27-byte header must follow the last marker, and its version byte must be 0, before
    // the position in it is read.
    if (last == std::string_view::npos || last + 27 > b.size() || b[last + 4] != 0) return fail("the last page is cut off");
    const uint64_t frames = uint64_t{U32(b, last + 6)} | (uint64_t{U32(b, last + 10)} << 32);
    // All bits set is Ogg's mark for a page on which no packet ends, so it is not a length.
    if (frames == 0 || frames == ~uint64_t{0}) return fail("the stream has no length");
    // 441000 frames at 44100 give 10 seconds.
    return std::make_shared<AudioClip>(name, static_cast<float>(static_cast<double>(frames) / rate), channels,
                                       static_cast<int>(rate));
}

}  // namespace lb

namespace lb::detail {
// Lets a clip field be stored as the clip's name. Reading a name looks it up through the audio
// system, which may load a packaged sound.
const FieldCodec* CodecOf<std::shared_ptr<AudioClip>>::Get() {
    using Clip = std::shared_ptr<AudioClip>;
    static const AssetCodec codec(AssetAccess{
        "a clip name or null", "audio clip",
        [](const void* v) -> const std::string* {
            const Clip& c = *static_cast<const Clip*>(v);
            return c ? &c->name : nullptr;
        },
        [](void* v) { static_cast<Clip*>(v)->reset(); },
        [](void* v, const std::string& name) {
            auto found = AudioSystem::Of(Engine::Get()).FindClip(name);
            // An unknown name leaves the field's previous value in place.
            if (!found) return false;
            *static_cast<Clip*>(v) = std::move(found);
            return true;
        }});
    return &codec;
}
}  // namespace lb::detail

namespace lb {

// ------------------------------------------------------------------ recording backend

void RecordingAudioBackend::VoiceStarted(const AudioVoice& v) {
    // `plays_` is a history that keeps finished voices, while `live_` holds a copy of what is
    // sounding now, keyed by voice id.
    plays_.push_back({v.clipName, v.sourcePath, v.oneShot, v.startTime, v.startGameTime, v.position, v.volume, v.pitch});
    live_[v.id] = v;
}

void RecordingAudioBackend::VoiceUpdated(const AudioVoice& v) {
    // An update for a voice that is not live is dropped, so it can not bring a stopped one back.
    if (auto it = live_.find(v.id); it != live_.end()) it->second = v;
}

void RecordingAudioBackend::VoiceStopped(const AudioVoice& v) { live_.erase(v.id); }

std::vector<RecordingAudioBackend::Play> RecordingAudioBackend::Played(const std::string& clipName) const {
    std::vector<Play> out;
    for (const auto& p : plays_)
        if (p.clipName == clipName) out.push_back(p);
    return out;
}

size_t RecordingAudioBackend::PlayCount(const std::string& clipName) const {
    return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clipName == clipName; }));
}

bool RecordingAudioBackend::IsSounding(const std::string& clipName) const { return LiveVolume(clipName).has_value(); }

// With several live voices of the same clip, the volume of the first one found is returned.
std::optional<float> RecordingAudioBackend::LiveVolume(const std::string& clipName) const {
    for (const auto& [id, v] : live_)
        if (v.clipName == clipName) return v.volume;
    return std::nullopt;
}

// ------------------------------------------------------------------ listener

void AudioListener::OnEnable() { AudioSystem::Of(engine()).listeners_.push_back(this); }

void AudioListener::OnDisable() {
    // GetSystem instead of Of, so that disabling a listener does not create the audio system.
    if (auto* s = engine().GetSystem<AudioSystem>()) std::erase(s->listeners_, this);
}

// ------------------------------------------------------------------ source

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      mute(o.mute),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance) {}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    engine().log().Warning(std::string("Can not ") + what + " a disabled audio source: " + object().Path() +
                           (object().activeInHierarchy() ? " (the source is disabled)" : " (its object is inactive)"));
    return false;
}

// A muted source gives 0 but its voices go on advancing, so unmuting picks up at the current
// position. Without a listener no distance roll-off is applied.
float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    AudioSystem* sys = engine().GetSystem<AudioSystem>();
    float v = Mathf::Clamp01(volume) * std::max(0.0f, scale) * (sys ? sys->masterVolume() : 1.0f);
    float blend = Mathf::Clamp01(spatialBlend);
    if (blend > 0 && sys) {
        if (AudioListener* l = sys->listener()) {
            // Logarithmic roll-off: full volume inside minDistance, min/d beyond, held at maxDistance.
            float d = Vector3::Distance(transform().position(), l->transform().position());
            // The floor keeps the gain from becoming 0 / 0 when minDistance is zero, and `hi` can
            // not fall below it.
            float lo = std::max(minDistance, 1e-4f);
            float hi = std::max(maxDistance, lo);
            // With minDistance 2 and maxDistance 10, a distance of 5 gives 0.4, and 20 is held at
            // 2 / 10 = 0.2.
            float gain = d <= lo ? 1.0f : lo / std::min(d, hi);
            // spatialBlend mixes flat and distance-based volume: a blend of 0.5 with a gain of 0.4
            // gives 0.5 + 0.2 = 0.7.
            v *= (1.0f - blend) + blend * gain;
        }
    }
    return v;
}

// Builds a voice from the source's present settings without telling the backend; the caller stores
// it and then announces it.
AudioSource::Voice AudioSource::MakeVoice(std::shared_ptr<AudioClip> c, bool oneShot, float scale) {
    AudioSystem& sys = AudioSystem::Of(engine());
    Voice voice;
    voice.scale = scale;
    voice.syncedAt = engine().unscaledTime();
    AudioVoice& v = voice.v;
    v.id = sys.NextVoiceId();
    v.clipName = c->name;
    // A recording stands in for the clip's sound and length, but clipName was taken before the
    // swap, so the backend still sees the name that was asked for.
    if (auto r = sys.recordings_.find(c->name); r != sys.recordings_.end() && r->second) c = r->second;
    v.clip = std::move(c);
    v.sourcePath = object().Path();
    v.oneShot = oneShot;
    v.loop = !oneShot && loop;
    v.startTime = engine().unscaledTime();
    v.startGameTime = engine().time();
    v.position = transform().position();
    v.volume = EffectiveVolume(scale);
    v.pitch = pitch;
    v.spatialBlend = spatialBlend;
    return voice;
}

// Starts the main voice again from the beginning, even if it is already playing. One-shots are not
// stopped.
void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (!clip) {
        engine().log().Warning("Audio source on " + object().Path() + " has no clip to play.");
        return;
    }
    AudioSystem& sys = AudioSystem::Of(engine());
    // Removes a main voice that has already run out, so its end is not reported a second time on
    // the next line.
    Advance();
    if (main_) sys.backend().VoiceStopped(main_->v);
    main_ = MakeVoice(clip, false, 1.0f);
    paused_ = false;
    sys.backend().VoiceStarted(main_->v);
    sys.Track(this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!CanPlay("play")) return;
    if (!c) {
        engine().log().Warning("PlayOneShot on " + object().Path() + " was given no clip.");
        return;
    }
    AudioSystem& sys = AudioSystem::Of(engine());
    Advance();
    // One-shots pile up instead of replacing each other, and each keeps its own scale for later
    // volume updates.
    oneShots_.push_back(MakeVoice(std::move(c), true, std::max(0.0f, volumeScale)));
    sys.backend().VoiceStarted(oneShots_.back().v);
    sys.Track(this);
}

// Works without the audio system and may be repeated: after the first call there are no voices
// left to report. This matters because both disabling and destroying a source end up here.
void AudioSource::StopAll() {
    AudioSystem* sys = engine().GetSystem<AudioSystem>();
    if (sys) {
        if (main_) sys->backend().VoiceStopped(main_->v);
        for (const auto& s : oneShots_) sys->backend().VoiceStopped(s.v);
        sys->Untrack(this);
    }
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::Pause() {
    if (paused_) return;
    // Must come before the flag is set, because Advance does nothing while paused and the time
    // played so far would be lost.
    Advance();
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    double now = engine().unscaledTime();
    // Moves the sync point to now, so the time spent paused is not counted as played.
    if (main_) main_->syncedAt = now;
    for (auto& s : oneShots_) s.syncedAt = now;
    paused_ = false;
}

bool AudioSource::isPlaying() {
    // Catches up first, so a voice that ended since the last frame is not reported as playing.
    Advance();
    return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::time() {
    Advance();
    return main_ ? main_->v.clipTime : 0.0f;
}

// Moves each voice on by the time since its last sync and removes those that have ended, telling
// the backend. It can be called several times in a frame, since each call only adds what has
// passed since the one before.
void AudioSource::Advance() {
    if (paused_ || (!main_ && oneShots_.empty())) return;
    const double now = engine().unscaledTime();
    AudioSystem* sys = engine().GetSystem<AudioSystem>();
    // True when the voice has run past its end.
    auto step = [&](Voice& voice, bool looping) {
        double dt = now - voice.syncedAt;
        voice.syncedAt = now;
        float len = voice.v.clip->length();
        // With length 2, position 1.5, 0.5 s elapsed and pitch 2, `t` is 2.5: a looping voice
        // wraps to 0.5, any other has ended. A negative pitch runs at the same speed as a positive
        // one.
        double t = voice.v.clipTime + dt * std::fabs(voice.v.pitch);
        if (t < len) {
            voice.v.clipTime = static_cast<float>(t);
            return false;
        }
        // A clip of zero length ends even when looping, since there is nothing to wrap around.
        if (looping && len > 0) {
            voice.v.clipTime = static_cast<float>(std::fmod(t, static_cast<double>(len)));
            return false;
        }
        return true;
    };
    if (main_) {
        // Read anew on each call, so changing `loop` while the voice plays takes effect.
        main_->v.loop = loop;
        if (step(*main_, loop)) {
            if (sys) sys->backend().VoiceStopped(main_->v);
            main_.reset();
        }
    }
    // The index only moves on when nothing was erased, because erasing shifts the next voice into
    // the same place.
    for (size_t i = 0; i < oneShots_.size();) {
        if (step(oneShots_[i], false)) {
            if (sys) sys->backend().VoiceStopped(oneShots_[i].v);
            oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void AudioSource::PushUpdates() {
    AudioSystem* sys = engine().GetSystem<AudioSystem>();
    if (!sys) return;
    Vector3 pos = transform().position();
    auto push = [&](Voice& voice) {
        float vol = EffectiveVolume(voice.scale);
        AudioVoice& v = voice.v;
        // The voice holds the values last sent, so the backend hears only of changes. Progress in
        // clipTime alone sends nothing.
        if (v.volume == vol && v.pitch == pitch && v.position == pos && v.spatialBlend == spatialBlend) return;
        v.volume = vol;
        v.pitch = pitch;
        v.position = pos;
        v.spatialBlend = spatialBlend;
        sys->backend().VoiceUpdated(v);
    };
    if (main_) push(*main_);
    for (auto& s : oneShots_) push(s);
}

void AudioSource::OnEnable() {
    // Happens at each enabling, not just the first; since disabling dropped the voices, the clip
    // starts from its beginning.
    if (playOnAwake && clip) Play();
}

// A source that is disabled or hidden falls silent at once, one-shots included.
void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

// ------------------------------------------------------------------ system

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

// Creates the system on first use. Code that only tidies up asks GetSystem instead and accepts
// null.
AudioSystem& AudioSystem::Of(Engine& e) {
    if (auto* s = e.GetSystem<AudioSystem>()) return *s;
    return e.AddSystem(std::make_unique<AudioSystem>(e));
}

void AudioSystem::SetMasterVolume(float v) {
    // NaN becomes silence. Sources are then updated at once instead of at the end of the frame.
    masterVolume_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
    for (AudioSource* s : std::vector<AudioSource*>(sources_)) s->PushUpdates();
}

// Hands sounding voices over: each is stopped on the old backend and started on the new one with
// its id and clipTime unchanged. Null selects the recording backend.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    for (AudioSource* s : sources_) {
        // Voices that have just ended are reported to the old backend here and so never reach the
        // new one.
        s->Advance();
        auto move = [&](const AudioSource::Voice& v) {
            backend_->VoiceStopped(v.v);
            backend->VoiceStarted(v.v);
        };
        if (s->main_) move(*s->main_);
        for (const auto& o : s->oneShots_) move(o);
    }
    backend_ = std::move(backend);
}

void AudioSystem::AddClip(std::shared_ptr<AudioClip> clip) {
    // A clip registered under a name already in use replaces the earlier one.
    if (clip) clips_[clip->name] = std::move(clip);
}

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

// For "hit" this tries "hit.wav" and then "sounds/hit.wav"; the bare name is a candidate only when
// it ends in ".wav" itself.
std::shared_ptr<AudioClip> AudioSystem::FindClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    for (const std::string& path : {name, name + ".wav", "sounds/" + name + ".wav"}) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".wav") != 0) continue;
        auto bytes = engine_.assets().ReadText(path);
        if (!bytes) continue;
        std::string why;
        std::string clipName = std::filesystem::path(path).stem().string();
        auto clip = AudioClip::FromWav(clipName, *bytes, &why);
        // Also reached for a cut-off file that still gave a clip: it is warned about and then
        // used.
        if (!why.empty()) engine_.log().Warning("Sound file " + path + ": " + why);
        // A file that is present but does not decode ends the search; later candidates are not
        // tried.
        if (!clip) break;
        // Stored under the name asked for, while the clip's own name is the file's stem:
        // "sounds/hit.wav" gives a clip named "hit".
        clips_[name] = clip;
        return clip;
    }
    // The not-found warning is logged once per name, however often it is asked for.
    if (std::find(missingClips_.begin(), missingClips_.end(), name) == missingClips_.end()) {
        missingClips_.push_back(name);
        engine_.log().Warning("Audio clip \"" + name + "\" was not found among the registered clips or the packaged sounds.");
    }
    return nullptr;
}

// Takes an exact path and keeps its own cache, apart from the named clips. A decoder, when set,
// handles all file types; otherwise ".ogg" files give only their length and format.
std::shared_ptr<AudioClip> AudioSystem::LoadFile(const std::string& path, std::string* error) {
    if (error) error->clear();
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    // A reference into the cache, so the assignments below fill it. A failure stays there as null
    // and the file is not read again.
    std::shared_ptr<AudioClip>& clip = files_[path];
    auto bytes = engine_.assets().ReadText(path);
    std::string why;
    if (!bytes) why = "missing";
    else if (decoder_) clip = decoder_(path, *bytes, &why);
    else if (path.ends_with(".ogg")) clip = AudioClip::FromOggHeaders(path, *bytes, &why);
    else clip = AudioClip::FromWav(path, *bytes, &why);
    if (!clip && why.empty()) why = "does not decode";
    if (clip) why.clear();  // a cut-off WAV keeps what it has
    if (error) *error = why;
    return clip;
}

void AudioSystem::Track(AudioSource* s) {
    // A source is listed once however many voices it starts, so it is advanced once per frame.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Untrack(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::EndFrame() {
    if (AudioListener* l = listener()) backend_->ListenerMoved(l->transform().position(), l->transform().rotation());
    // Advancing may end voices and untrack their source: walk a copy.
    std::vector<AudioSource*> live(sources_);
    for (AudioSource* s : live) {
        // Before PushUpdates, so that the past interval is counted at the old pitch and a new
        // pitch applies from here on.
        s->Advance();
        // A paused source still has its voices and stays listed; an idle one is listed again by
        // its next Play or PlayOneShot.
        if (!s->main_ && s->oneShots_.empty()) {
            Untrack(s);
            continue;
        }
        s->PushUpdates();
    }
}

// Both lists hold plain pointers, so a destroyed component must be taken out before they are
// walked again.
void AudioSystem::ComponentDestroyed(Component& c) {
    if (auto* s = dynamic_cast<AudioSource*>(&c)) Untrack(s);
    if (auto* l = dynamic_cast<AudioListener*>(&c)) std::erase(listeners_, l);
}

}  // namespace lb
