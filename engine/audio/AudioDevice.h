// AudioDevice: the SDL sound device. Its callback, on SDL's audio thread, only asks the mixer for
// the next buffer.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Mixer;

class AudioDevice {
public:
    // The default output, float stereo at its own rate (44.1 or 48 kHz), not yet running; null with
    // `error` set when there is none.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();  // stops the callback before returning
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int frequency() const { return frequency_; }
    // Runs the device, pulling from `mixer`, which must outlive the device.
    void Start(Mixer* mixer);

private:
    AudioDevice(unsigned id, int frequency) : id_(id), frequency_(frequency) {}
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned id_;
    int frequency_;
    Mixer* mixer_ = nullptr;
};

}  // namespace engine
