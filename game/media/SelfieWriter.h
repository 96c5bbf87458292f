// SelfieWriter: the worker threads that put selfie pictures on disk. Each Write starts one thread
// that owns the capture's path and bytes: it creates the file, writes the header and the data,
// closes it and logs one line, success or failure, and shares nothing else with the game. A
// picture appears under its path only when it is whole: one that could not be written leaves no
// file at all. The main
// thread only asks whether a path is still being written (so a picture is never read or deleted
// half-made) and, when the recorder ends, waits for the files still in flight so none is cut short.
// Depends on engine/core (the log, which takes lines from any thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace game {

class SelfieWriter {
public:
    SelfieWriter() = default;
    ~SelfieWriter();
    SelfieWriter(const SelfieWriter&) = delete;
    SelfieWriter& operator=(const SelfieWriter&) = delete;

    // Starts the worker for one picture; returns at once.
    void Write(std::string path, std::vector<uint8_t> header, std::vector<uint8_t> data);
    // A worker for `path` has not finished yet.
    bool IsWriting(const std::string& path);
    // Waits for the worker of `path`, if one still runs.
    void Finish(const std::string& path);
    // Waits for every worker.
    void FinishAll();

private:
    struct Job {
        std::string path;
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    // Joins the workers that are done, so a long run of captures keeps no finished threads.
    void ReapFinished();

    std::vector<Job> jobs_;
};

}  // namespace game
