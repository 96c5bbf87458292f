/*
 * Makes clips either from samples in memory or around an opener function, and OpenStream gives a
 * reader for both kinds: it calls the opener if there is one, else reads the stored samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/PcmSampleStream.h"

#include <algorithm>

namespace engine {

// Channels and frequency are raised to at least 1, so length() never divides by zero.
AudioClip::AudioClip(std::string clipName, std::vector<float> data, int64_t samples, int channels, int frequency,
                     StreamOpener open)
    : name(std::move(clipName)),
      data_(std::move(data)),
      samples_(std::max<int64_t>(0, samples)),
      channels_(std::max(1, channels)),
      frequency_(std::max(1, frequency)),
      open_(std::move(open)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    channels = std::max(1, channels);
    const int64_t frames = static_cast<int64_t>(interleaved.size()) / channels;
    // Seven samples in stereo make 3 frames, so the vector is cut to 6 and agrees with the frame
    // count.
    interleaved.resize(static_cast<size_t>(frames * channels));
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), frames, channels, frequency, nullptr));
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(std::string name, int64_t samples, int channels, int frequency,
                                                     StreamOpener open) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), {}, samples, channels, frequency, std::move(open)));
}

// Divided in double because a float holds whole numbers exactly only up to 16,777,216, about 350
// seconds of frames at 48000 Hz.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }

std::unique_ptr<SampleStream> AudioClip::OpenStream(std::string& error) const {
    if (open_) return open_(error);
    // Only a pointer into data_ is passed, with no share of the clip, so the caller should keep
    // the clip alive while reading.
    return std::make_unique<PcmSampleStream>(data_.data(), samples_, channels_);
}

}  // namespace engine
