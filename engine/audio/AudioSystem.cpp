/*
 * Keeps playback state on the game thread and lets the mixer follow it. Sources and the one-shot
 * list hold the play heads; a voice handle is optional, and an invalid one just means silence.
 * Play, Seek and PlayOneShot obtain voices through StartVoice, Update advances the heads and
 * forwards changed settings, and the holds keep samples alive until the mixer has finished reading
 * them. A mixer is replaced only after DetachMixer has cleared every handle, hold and thread tied
 * to the old one.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/StreamDecoder.h"
#include "engine/audio/StreamFeed.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

struct OneShotPlay {
    // Not owned; Unregister removes a source's one-shots, so the pointer does not outlive it.
    AudioSource* source;
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    double time = 0;
    VoiceHandle voice;
    // Last settings passed on, so that a command is queued only when something changed.
    VoiceSettings sent;
};

// What keeps a voice's samples alive until the mixer has let go of them.
struct VoiceHold {
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<StreamFeed> feed;
    // Equals the handle's generation while the hold belongs to that use of the voice.
    uint32_t generation = 0;
};

struct State {
    std::vector<AudioSource*> sources;  // enabled on active objects
    std::vector<OneShotPlay> oneShots;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<AudioDevice> device;  // declared after the mixer: closed before it goes
    std::unique_ptr<StreamDecoder> decoder;
    std::array<VoiceHold, Mixer::kVoices> holds;
    bool warnedNoDevice = false;
    bool warnedNoVoice = false;
};

// Never destroyed: sources ended by static destructors at exit still unregister safely.
State& S() {
    static State* state = new State;
    return *state;
}

// The feed is flagged before the reference goes, because it cannot be reached from here
// afterwards.
void DropHold(VoiceHold& hold) {
    if (hold.feed) hold.feed->cancelled.store(true, std::memory_order_relaxed);
    hold = {};
}

// The device thread must not free memory, so the game thread polls for finished voices and drops
// their samples here. A stopped voice stays in use until its fade ends, which is why a hold can
// outlast the handle.
void ReleaseFinishedVoices() {
    State& s = S();
    if (!s.mixer) return;
    for (int i = 0; i < Mixer::kVoices; ++i)
        if (s.holds[i].clip && !s.mixer->InUse(i)) DropHold(s.holds[i]);
}

VoiceSettings SettingsOf(const AudioSource& source, float volumeScale) {
    VoiceSettings settings;
    // Only the source volume has an upper limit: volume 0.5 with scale 3 gives a gain of 1.5. Loop
    // keeps its default of false, as one-shots need; ClipSettings adds it for clips.
    settings.gain = std::clamp(source.volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale);
    settings.ignoreMasterVolume = source.ignoreListenerVolume;
    settings.mute = source.mute;
    settings.paused = source.isPaused();
    return settings;
}

bool SameSettings(const VoiceSettings& a, const VoiceSettings& b) {
    return a.gain == b.gain && a.ignoreMasterVolume == b.ignoreMasterVolume && a.mute == b.mute && a.loop == b.loop && a.paused == b.paused;
}

// Returns an invalid handle when there is no mixer or no free voice. Callers store it all the same
// and their play heads move on silently.
VoiceHandle StartVoice(const std::shared_ptr<AudioClip>& clip, double startSeconds, const VoiceSettings& settings) {
    State& s = S();
    if (!s.mixer) return {};
    ReleaseFinishedVoices();
    // Seconds become frames at the clip's own rate: 1.5 s at 44100 Hz is frame 66150.
    const double startFrame = std::max(0.0, startSeconds) * clip->frequency();
    VoiceSamples samples;
    samples.channels = clip->channels();
    samples.frequency = clip->frequency();
    std::shared_ptr<StreamFeed> feed;
    if (clip->isStreamed()) {
        feed = std::make_shared<StreamFeed>(clip, static_cast<int64_t>(startFrame), settings.loop);
        samples.ring = &feed->ring;
        samples.streamEnded = &feed->ended;
    } else {
        samples.pcm = clip->data().data();
        samples.frames = clip->samples();
    }
    // A feed already begins at the start frame, so the mixer's own offset is 0 for streams;
    // passing it again would count it twice.
    const VoiceHandle voice = s.mixer->Start(samples, clip->isStreamed() ? 0.0 : startFrame, settings);
    if (!voice.valid()) {
        if (!s.warnedNoVoice) {
            s.warnedNoVoice = true;
            Debug::LogWarning("audio: every one of the " + std::to_string(Mixer::kVoices) +
                              " voices is busy; \"" + clip->name + "\" is not heard");
        }
        return {};
    }
    // The device thread may have released this voice after the sweep above, leaving an old hold in
    // the slot. The new samples are kept alive meanwhile by `feed` and the caller's clip.
    DropHold(s.holds[voice.index]);
    s.holds[voice.index] = {clip, feed, voice.generation};
    if (feed) {
        if (!s.decoder) s.decoder = std::make_unique<StreamDecoder>();
        s.decoder->Add(feed);
    }
    return voice;
}

// Clears the caller's handle but leaves the hold, since the mixer still reads the samples while
// fading out.
void StopVoice(VoiceHandle& voice) {
    if (S().mixer && voice.valid()) S().mixer->Stop(voice);
    voice = {};
}

void SendSettings(VoiceHandle voice, VoiceSettings& sent, const VoiceSettings& now) {
    State& s = S();
    if (!s.mixer || !voice.valid() || SameSettings(sent, now)) return;
    s.mixer->Update(voice, now);
    const VoiceHold& hold = s.holds[voice.index];
    // MixStream does not look at the loop setting, so a stream learns of it through its feed. The
    // generation check keeps a stale handle from changing the feed of a newer sound in the same
    // voice.
    if (hold.feed && hold.generation == voice.generation) hold.feed->loop.store(now.loop, std::memory_order_relaxed);
    sent = now;
}

VoiceSettings ClipSettings(const AudioSource& source) {
    VoiceSettings settings = SettingsOf(source, 1.0f);
    settings.loop = source.loop;
    return settings;
}

void StopOneShotsOf(const AudioSource& source) {
    std::erase_if(S().oneShots, [&](OneShotPlay& play) {
        if (play.source != &source) return false;
        StopVoice(play.voice);
        return true;
    });
}

}  // namespace

// Returns to silent playback without touching play state. The device goes first, because its
// thread calls Mix on this mixer and reads the held samples; then the decoder, the holds and the
// mixer follow.
void AudioSystem::DetachMixer() {
    State& s = S();
    s.device.reset();
    s.decoder.reset();
    for (auto& hold : s.holds) DropHold(hold);
    s.mixer.reset();
    // Generations restart with each mixer, so an old handle {0, 1} would match the first sound of
    // the next one and could stop or alter it.
    for (AudioSource* source : s.sources) source->voice_ = {};
    for (OneShotPlay& play : s.oneShots) play.voice = {};
}

void AudioSystem::Update(float unscaledDeltaSeconds) {
    State& s = S();
    // A negative frame time counts as 0, so heads never run backwards.
    const double dt = std::max(0.0f, unscaledDeltaSeconds);
    ReleaseFinishedVoices();
    if (s.mixer) s.mixer->SetMasterVolume(AudioListener::volume);

    for (AudioSource* source : s.sources) {
        if (!source->playing_) continue;
        // `clip` is a plain field, so a swap, including one to null, is noticed here by comparing
        // it with the clip that was started.
        if (source->clip != source->playingClip_) {
            StopClip(*source);
            continue;
        }
        // Sent before the pause check, so a paused source still passes on its changes.
        SendSettings(source->voice_, source->sent_, ClipSettings(*source));
        if (source->paused_) continue;
        source->time_ += dt;
        const double length = source->playingClip_->length();
        if (source->time_ < length) continue;
        // A head at 2.9 s in a 3 s clip moved by 0.25 s wraps to 0.15 s. A looping clip of zero
        // length is ended instead, which avoids dividing by zero.
        if (source->loop && length > 0) {
            source->time_ = std::fmod(source->time_, length);
        } else {
            // The mixer, told the clip no longer loops, reaches the end by itself and lets the voice go.
            source->voice_ = {};
            // With the handle already cleared no Stop command is sent, so the last samples are not
            // faded away.
            StopClip(*source);
        }
    }

    // One-shots wait while their source's clip is paused. A finished one is removed without
    // stopping its voice, which plays out its tail and is released by the mixer.
    std::erase_if(s.oneShots, [&](OneShotPlay& play) {
        if (!play.source->isPaused()) play.time += dt;
        if (play.time >= play.clip->length()) return true;
        SendSettings(play.voice, play.sent, SettingsOf(*play.source, play.volumeScale));
        return false;
    });
}

void AudioSystem::Register(AudioSource& source) {
    auto& list = S().sources;
    // A source listed twice would have its head moved twice a frame.
    if (std::find(list.begin(), list.end(), &source) == list.end()) list.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    Stop(source);
    std::erase(S().sources, &source);
}

// Restarting takes another voice: the old one fades out while the new one begins. The play state
// is set whether or not a voice was found.
void AudioSystem::Play(AudioSource& source) {
    if (!source.clip) return;
    StopVoice(source.voice_);
    source.playing_ = true;
    source.paused_ = false;
    source.time_ = 0;
    source.playingClip_ = source.clip;
    source.sent_ = ClipSettings(source);
    source.voice_ = StartVoice(source.clip, 0.0, source.sent_);
}

// Sends the change at once instead of waiting for the next Update, to the clip's voice and to the
// source's one-shots.
void AudioSystem::SetPaused(AudioSource& source, bool paused) {
    source.paused_ = paused;
    SendSettings(source.voice_, source.sent_, ClipSettings(source));
    for (OneShotPlay& play : S().oneShots)
        if (play.source == &source) SendSettings(play.voice, play.sent, SettingsOf(source, play.volumeScale));
}

void AudioSystem::Stop(AudioSource& source) {
    StopClip(source);
    StopOneShotsOf(source);
}

// Ends the clip alone; one-shots of the source go on, which Update relies on when a clip finishes.
void AudioSystem::StopClip(AudioSource& source) {
    StopVoice(source.voice_);
    source.playing_ = false;
    source.paused_ = false;
    source.time_ = 0;
    source.playingClip_.reset();
}

// On a stopped source this only sets the reported time, and Play resets it to 0. The mixer has no
// seek command, so a playing source gets a new voice at the new position; a paused one stays
// paused, as its settings carry that over.
void AudioSystem::Seek(AudioSource& source, double seconds) {
    const std::shared_ptr<AudioClip>& clip = source.playing_ ? source.playingClip_ : source.clip;
    if (!clip) return;
    source.time_ = std::clamp(seconds, 0.0, static_cast<double>(clip->length()));
    if (!source.playing_) return;
    StopVoice(source.voice_);
    source.sent_ = ClipSettings(source);
    source.voice_ = StartVoice(source.playingClip_, source.time_, source.sent_);
}

void AudioSystem::PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("audio: PlayOneShot on \"" + source.gameObject()->name + "\" was given no clip");
        return;
    }
    // The entry is added even if no voice is free, so the one-shot still runs its length and shows
    // up in ActiveOneShots.
    OneShotPlay play{&source, std::move(clip), volumeScale, 0.0, {}, {}};
    play.sent = SettingsOf(source, volumeScale);
    play.voice = StartVoice(play.clip, 0.0, play.sent);
    S().oneShots.push_back(std::move(play));
}

// The device is opened first because the mixer needs its rate, and the old mixer is detached only
// after that succeeds, so a failure leaves it in place. Sounds already playing get no voice in the
// new mixer and continue silently until they are restarted or sought.
bool AudioSystem::OpenDevice() {
    State& s = S();
    if (s.device) return true;
    std::string error;
    auto device = AudioDevice::Open(error);
    if (!device) {
        if (!s.warnedNoDevice) {
            s.warnedNoDevice = true;
            Debug::LogWarning("audio: no sound device could be opened (" + error + "); the game plays silently");
        }
        return false;
    }
    DetachMixer();
    s.mixer = std::make_unique<Mixer>(device->frequency());
    s.mixer->SetMasterVolume(AudioListener::volume);
    device->Start(s.mixer.get());
    s.device = std::move(device);
    Debug::Log("audio: sound device open at " + std::to_string(s.mixer->frequency()) + " Hz");
    return true;
}

void AudioSystem::CloseDevice() { DetachMixer(); }

bool AudioSystem::deviceOpen() { return S().device != nullptr; }

void AudioSystem::AttachMixer(int frequency) {
    DetachMixer();
    S().mixer = std::make_unique<Mixer>(frequency);
}

void AudioSystem::Mix(float* out, int frames) {
    State& s = S();
    // With a device open, its thread is the one that pulls from the mixer; a second caller would
    // break the single-consumer command queue.
    if (s.mixer && !s.device) {
        s.mixer->Mix(out, frames);
        return;
    }
    std::memset(out, 0, static_cast<size_t>(std::max(0, frames)) * Mixer::kOutputChannels * sizeof(float));
}

Mixer* AudioSystem::mixer() { return S().mixer.get(); }

std::vector<AudioSystem::OneShot> AudioSystem::ActiveOneShots() {
    std::vector<OneShot> out;
    for (const OneShotPlay& play : S().oneShots)
        out.push_back({play.source, play.clip, play.volumeScale, static_cast<float>(play.time)});
    return out;
}

std::vector<AudioSource*> AudioSystem::PlayingSources() {
    std::vector<AudioSource*> out;
    for (AudioSource* source : S().sources)
        if (source->isPlaying()) out.push_back(source);
    return out;
}

// Sources stay registered; only their playback ends, and both warnings may appear again.
void AudioSystem::Reset() {
    State& s = S();
    DetachMixer();
    for (AudioSource* source : std::vector<AudioSource*>(s.sources)) Stop(*source);
    s.oneShots.clear();
    s.warnedNoDevice = false;
    s.warnedNoVoice = false;
    AudioListener::volume = 1.0f;
}

}  // namespace engine
