// PcmSampleStream: reads a PCM clip's frames from memory. The clip must outlive the reader.
#pragma once

#include "engine/audio/SampleStream.h"

#include <cstdint>

namespace engine {

class PcmSampleStream final : public SampleStream {
public:
    PcmSampleStream(const float* interleaved, int64_t frames, int channels);

    int Read(float* out, int frames) override;
    bool Seek(int64_t frame) override;

private:
    const float* data_;
    int64_t frames_;
    int channels_;
    int64_t position_ = 0;
};

}  // namespace engine
