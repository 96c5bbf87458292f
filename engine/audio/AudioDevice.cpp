/*
 * Opens the default SDL output as float samples and feeds it from a mixer. Open leaves the device
 * paused; Start hands over the mixer and unpauses it, and SDL then calls Callback for each buffer
 * until the destructor closes the device.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kOutputChannels;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    // The device is made first and told about itself before it runs (Start).
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice(0, 0));
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Only the rate may differ from the request. SDL converts the sample format and channel count
    // itself, so Callback can rely on both, and have.freq tells the rate really in use.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->id_ = id;
    device->frequency_ = have.freq;
    return device;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Start(Mixer* mixer) {
    // The lock keeps the callback from running while the pointer changes, which matters if the
    // device is already playing.
    SDL_LockAudioDevice(id_);
    mixer_ = mixer;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // With two output channels a frame takes 8 bytes, so a buffer of 8192 bytes is 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kOutputChannels);
    // The callback has to fill the whole buffer, so silence is written while there is no mixer.
    if (device->mixer_) device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    else std::memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace engine
