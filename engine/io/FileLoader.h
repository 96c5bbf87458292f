// FileLoader: the web loader for local "file://" addresses. It reads a file on a worker thread so a
// coroutine can `co_await` it without holding up the frame, then turns it into an audio clip.
//
//   FileLoader www(FileLoader::AddressFromPath(path));
//   co_await www;
//   if (auto clip = www.GetAudioClip(true, true, AudioType::MPEG)) ...
//
// Addresses are percent-encoded: AddressFromPath encodes every byte but the unreserved characters
// and '/', so names with blanks, '#', '%', '?', quotes or any letters survive the round trip. A query
// or fragment after the path is ignored. A malformed address, a missing or unreadable file, or one
// that is not an mp3 ends the load with `error()` saying why; nothing throws.
//
// The load measures the mp3's exact length and format without decoding it. A streamed clip keeps only
// the path and decodes while it plays; a clip that is not streamed is decoded into memory by
// GetAudioClip, on the calling thread (meant for short sounds). Destroying the loader never waits: a
// load still running finishes on its own and its result is dropped.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioType.h"
#include "engine/core/AsyncRequest.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FileLoad;

class FileLoader final : public AsyncRequest {
public:
    // Longest sound decoded into memory; longer ones must be streamed.
    static constexpr double kMaxDecodedSeconds = 600.0;

    explicit FileLoader(std::string address);
    ~FileLoader() override;
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    const std::string& url() const { return address_; }
    bool isDone() const override;
    // Empty while loading and after a good load; otherwise what went wrong, naming the address.
    std::string error() const;

    // The loaded file as a clip, or null (with a warning) when the load failed or has not finished.
    // `threeD` is accepted for the callers' sake: sound is not placed in space.
    std::shared_ptr<AudioClip> GetAudioClip(bool threeD, bool stream, AudioType type);

    // "file://" and the absolute path, percent-encoded.
    static std::string AddressFromPath(const std::filesystem::path& path);
    // The local path a "file://" address names; nothing, with `error` set, when it names none.
    static std::optional<std::filesystem::path> PathFromAddress(std::string_view address, std::string& error);

private:
    std::string address_;
    std::shared_ptr<FileLoad> load_;
};

}  // namespace engine
