/*
 * Mixes up to 64 voices into one stereo buffer. Start, Update and Stop run on the game thread and
 * only queue commands; Mix runs on the device thread, applies them in order, then ramps each
 * voice's gain and reads its samples through MixPcm or MixStream. The threads share the queue, the
 * master volume and the inUse_ flags: Start raises a flag and Release lowers it once the voice is
 * done. Generations keep late commands away from a voice that has been reused.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// At least 1, because resampling divides by it.
Mixer::Mixer(int frequency) : frequency_(std::max(1, frequency)) {
    for (auto& flag : inUse_) flag.store(false, std::memory_order_relaxed);
}

bool Mixer::Send(const Command& command) {
    if (commands_.Push(command)) return true;
    if (!warnedFull_) {
        warnedFull_ = true;
        Debug::LogWarning("audio: the mixer is not taking commands; sounds are being dropped");
    }
    return false;
}

VoiceHandle Mixer::Start(const VoiceSamples& samples, double startFrame, const VoiceSettings& settings) {
    for (int i = 0; i < kVoices; ++i) {
        // Pairs with the release store in Release: once the flag reads false, the device thread
        // has finished with the old samples.
        if (inUse_[i].load(std::memory_order_acquire)) continue;
        // Claimed before the command is queued, so InUse already covers the samples when the
        // device thread first sees them.
        inUse_[i].store(true, std::memory_order_relaxed);
        // The first use of voice 0 is {0, 1} and the next {0, 2}, so a Stop meant for the first
        // leaves the second alone.
        const VoiceHandle voice{i, ++generations_[i]};
        Command command;
        command.kind = Command::Kind::Start;
        command.voice = voice;
        command.samples = samples;
        command.startFrame = std::max(0.0, startFrame);
        command.settings = settings;
        if (Send(command)) return voice;
        // The command never reached the device thread, so nothing there would ever free this
        // voice.
        inUse_[i].store(false, std::memory_order_relaxed);
        return {};
    }
    return {};
}

void Mixer::Update(VoiceHandle voice, const VoiceSettings& settings) {
    if (!voice.valid()) return;
    Command command;
    command.kind = Command::Kind::Update;
    command.voice = voice;
    command.settings = settings;
    Send(command);
}

void Mixer::Stop(VoiceHandle voice) {
    if (!voice.valid()) return;
    Command command;
    command.kind = Command::Kind::Stop;
    command.voice = voice;
    Send(command);
}

bool Mixer::InUse(int index) const {
    return index >= 0 && index < kVoices && inUse_[index].load(std::memory_order_acquire);
}

void Mixer::SetMasterVolume(float volume) {
    master_.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

// Runs on the device thread. Update and Stop only change settings or a flag; the gain moves later,
// in Mix, so that the change glides.
void Mixer::Apply(const Command& command) {
    Voice& voice = voices_[command.voice.index];
    switch (command.kind) {
    case Command::Kind::Start:
        voice.active = true;
        voice.stopping = false;
        voice.generation = command.voice.generation;
        voice.samples = command.samples;
        voice.settings = command.settings;
        voice.position = command.startFrame;
        voice.previous[0] = voice.previous[1] = voice.next[0] = voice.next[1] = 0.0f;
        // Makes MixStream take two frames before its first output: 2.0 falls to 1.0 and then 0.0,
        // leaving frame 0 in `previous` and frame 1 in `next`.
        voice.fraction = 2.0;
        voice.chunkFrames = voice.chunkPosition = 0;
        // A sound starts at full gain: its own attack is the fade-in.
        voice.gain = TargetGain(voice, master_.load(std::memory_order_relaxed));
        break;
    case Command::Kind::Update:
        if (voice.active && voice.generation == command.voice.generation) voice.settings = command.settings;
        break;
    case Command::Kind::Stop:
        if (voice.active && voice.generation == command.voice.generation) voice.stopping = true;
        break;
    }
}

float Mixer::TargetGain(const Voice& voice, float master) const {
    const VoiceSettings& s = voice.settings;
    if (s.paused || s.mute || voice.stopping) return 0.0f;
    return std::max(0.0f, s.gain) * (s.ignoreMasterVolume ? 1.0f : master);
}

// The flag goes last: after it the game thread may free the samples and claim the voice again.
void Mixer::Release(int index) {
    voices_[index].active = false;
    inUse_[index].store(false, std::memory_order_release);
}

// Commands are applied even when no frames are asked for, so the queue still drains.
void Mixer::Mix(float* out, int frames) {
    while (auto command = commands_.Pop()) Apply(*command);
    frames = std::max(0, frames);
    std::memset(out, 0, static_cast<size_t>(frames) * kOutputChannels * sizeof(float));
    if (frames == 0) return;

    const float master = master_.load(std::memory_order_relaxed);
    for (int i = 0; i < kVoices; ++i) {
        Voice& voice = voices_[i];
        if (!voice.active) continue;
        const float target = TargetGain(voice, master);
        // Both gains must be 0, so the fade-out buffer has been mixed first. A voice that is
        // merely muted is not skipped, because its position has to keep moving.
        if (voice.gain == 0.0f && target == 0.0f && (voice.settings.paused || voice.stopping)) {
            if (voice.stopping) Release(i);
            continue;  // faded out: a paused voice holds its place
        }
        // Going from gain 1 to 0 over 480 frames changes it by -1/480 a frame.
        const float step = (target - voice.gain) / static_cast<float>(frames);
        const bool ended = voice.samples.ring ? MixStream(voice, out, frames, voice.gain, step)
                                              : MixPcm(voice, out, frames, voice.gain, step);
        // Set exactly rather than from the summed steps, whose rounding could miss the 0 that the
        // test above compares with.
        voice.gain = target;
        if (ended || (voice.stopping && target == 0.0f)) Release(i);
    }
    for (int i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Reads between clip frames by linear interpolation: position 10.25 gives three quarters of frame
// 10 and one quarter of frame 11.
bool Mixer::MixPcm(Voice& voice, float* out, int frames, float gain, float gainStep) const {
    const VoiceSamples& s = voice.samples;
    const int64_t count = s.frames;
    if (count <= 0 || !s.pcm) return true;
    const int channels = s.channels;
    const int right = channels > 1 ? 1 : 0;
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device advances by 0.5.
    const double step = static_cast<double>(s.frequency) / frequency_;
    const bool loop = voice.settings.loop;
    double position = voice.position;
    if (position >= static_cast<double>(count)) {
        if (!loop) return true;
        position = std::fmod(position, static_cast<double>(count));
    }
    for (int f = 0; f < frames; ++f) {
        const int64_t i = static_cast<int64_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(i));
        const float* a = s.pcm + i * channels;
        float bl = 0.0f, br = 0.0f;
        // The last frame blends into the first when looping, so the seam is continuous, and into
        // silence otherwise.
        if (i + 1 < count) {
            bl = a[channels];
            br = a[channels + right];
        } else if (loop) {
            bl = s.pcm[0];
            br = s.pcm[right];
        }
        out[2 * f] += (a[0] + (bl - a[0]) * t) * gain;
        out[2 * f + 1] += (a[right] + (br - a[right]) * t) * gain;
        gain += gainStep;
        position += step;
        if (position >= static_cast<double>(count)) {
            if (!loop) {
                voice.position = position;
                return true;
            }
            // A remainder, not one subtraction, since a step can be longer than a very short clip.
            position = std::fmod(position, static_cast<double>(count));
        }
    }
    voice.position = position;
    return false;
}

// Takes frames through a local chunk, so the ring's shared indices are touched once per chunk and
// not once per frame.
bool Mixer::PopStreamFrame(Voice& voice, float& left, float& right, bool& ended) {
    const int channels = voice.samples.channels;
    if (voice.chunkPosition == voice.chunkFrames) {
        // Read the flag first: once it is up, an empty ring is the real end, not a slow decoder.
        const bool endedBefore = voice.samples.streamEnded && voice.samples.streamEnded->load(std::memory_order_acquire);
        // Rounded down to whole frames: with 6 channels, 510 of the 512 floats are used.
        const size_t want = static_cast<size_t>(kChunkFloats / channels * channels);
        voice.chunkFrames = static_cast<int>(voice.samples.ring->Read(voice.chunk.data(), want)) / channels;
        voice.chunkPosition = 0;
        if (voice.chunkFrames == 0) {
            ended = endedBefore;
            return false;
        }
    }
    const float* frame = voice.chunk.data() + voice.chunkPosition * channels;
    left = frame[0];
    right = frame[channels > 1 ? 1 : 0];
    ++voice.chunkPosition;
    return true;
}

// Looping is left to the feed, so frames are simply read in order.
bool Mixer::MixStream(Voice& voice, float* out, int frames, float gain, float gainStep) const {
    const double step = static_cast<double>(voice.samples.frequency) / frequency_;
    for (int f = 0; f < frames; ++f) {
        while (voice.fraction >= 1.0) {
            float left = 0.0f, right = 0.0f;
            bool ended = false;
            // `fraction` stays at 1 or more, so the next Mix asks for the same frame again and
            // none is skipped.
            if (!PopStreamFrame(voice, left, right, ended)) {
                // The decoder is behind: this buffer goes quiet and the song resumes where it was.
                return ended;
            }
            voice.previous[0] = voice.next[0];
            voice.previous[1] = voice.next[1];
            voice.next[0] = left;
            voice.next[1] = right;
            voice.fraction -= 1.0;
        }
        const float t = static_cast<float>(voice.fraction);
        out[2 * f] += (voice.previous[0] + (voice.next[0] - voice.previous[0]) * t) * gain;
        out[2 * f + 1] += (voice.previous[1] + (voice.next[1] - voice.previous[1]) * t) * gain;
        gain += gainStep;
        voice.fraction += step;
    }
    return false;
}

}  // namespace engine
