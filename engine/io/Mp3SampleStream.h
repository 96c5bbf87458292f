// Mp3SampleStream: a streamed clip's frames, decoded from its mp3 file as they are asked for.
#pragma once

#include "engine/audio/SampleStream.h"
#include "engine/io/Mp3File.h"

#include <memory>

namespace engine {

class Mp3SampleStream final : public SampleStream {
public:
    explicit Mp3SampleStream(std::unique_ptr<Mp3File> file) : file_(std::move(file)) {}

    int Read(float* out, int frames) override { return file_->Read(out, frames); }
    bool Seek(int64_t frame) override { return file_->Seek(frame); }

private:
    std::unique_ptr<Mp3File> file_;
};

}  // namespace engine
