#include "game/media/SelfieWriter.h"

#include "engine/core/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace game {

namespace {

// Runs on the worker thread. The picture is written under a name of its own and given its real
// name only once it is whole, so a picture's name never shows a part of one. A file that cannot be
// made or written is logged and whatever part of it was written removed, never thrown: a full disk
// or a locked folder must not take the level down with it.
void WriteFile(const std::string& path, const std::vector<uint8_t>& header, const std::vector<uint8_t>& data) {
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        engine::Debug::LogError("Could not create screenshot " + path + ": " + std::strerror(errno));
        return;
    }
    auto put = [file](const std::vector<uint8_t>& bytes) {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    };
    bool written = put(header) && put(data);
    int error = written ? 0 : errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(partial.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::remove(partial.c_str());
        engine::Debug::LogError("Could not write screenshot " + path + ": " + std::strerror(error));
        return;
    }
    engine::Debug::Log("Wrote screenshot " + path + " of size " + std::to_string(data.size()));
}

}  // namespace

SelfieWriter::~SelfieWriter() { FinishAll(); }

void SelfieWriter::Write(std::string path, std::vector<uint8_t> header, std::vector<uint8_t> data) {
    ReapFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto bytes = std::make_shared<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>>(std::move(header),
                                                                                          std::move(data));
    try {
        std::thread worker([path, bytes, done] {
            WriteFile(path, bytes->first, bytes->second);
            done->store(true, std::memory_order_release);
        });
        jobs_.push_back(Job{std::move(path), std::move(done), std::move(worker)});
    } catch (const std::system_error& e) {
        // The system would not give us another thread: better a stalled frame than a lost picture.
        engine::Debug::LogWarning(std::string("Screenshot written on the main thread: ") + e.what());
        WriteFile(path, bytes->first, bytes->second);
    }
}

bool SelfieWriter::IsWriting(const std::string& path) {
    ReapFinished();
    for (const Job& job : jobs_)
        if (job.path == path) return true;
    return false;
}

void SelfieWriter::Finish(const std::string& path) {
    for (Job& job : jobs_)
        if (job.path == path && job.thread.joinable()) job.thread.join();
    ReapFinished();
}

void SelfieWriter::FinishAll() {
    for (Job& job : jobs_)
        if (job.thread.joinable()) job.thread.join();
    jobs_.clear();
}

void SelfieWriter::ReapFinished() {
    std::erase_if(jobs_, [](Job& job) {
        if (!job.done->load(std::memory_order_acquire)) return false;
        if (job.thread.joinable()) job.thread.join();
        return true;
    });
}

}  // namespace game
