/*
 * Keeps recent log lines in memory and copies them to stderr and an optional file. The Log calls
 * all end in Write, which stores the prefixed line before printing it. One LogState holds the
 * lines and the settings, and its mutex is held for the whole of each call that touches it, so
 * lines from different threads don't mix.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kKeptLines = 20000;

struct LogState {
    std::mutex mutex;
    // The latest kKeptLines lines, a ring: once full, each line is written over the oldest, in
    // storage that line already had, so a steady frame's short log lines allocate nothing.
    std::vector<std::string> lines;
    // Index of the oldest line once the ring is full; it stays 0 while the ring is still filling.
    size_t oldest = 0;
    FILE* file = nullptr;
    bool echo = true;
    bool verbose = false;
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialiser.
    static LogState state;
    return state;
}

const char* Prefix(Debug::Level level) {
    switch (level) {
        case Debug::Level::Warning: return "warning: ";
        case Debug::Level::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(Level::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(Level::Warning, message); }
void Debug::LogError(std::string_view message) { Write(Level::Error, message); }

void Debug::Write(Level level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string* line = nullptr;
    if (s.lines.size() < kKeptLines) {
        // Reserves the full size once; clear() keeps the capacity, so ClearLines doesn't cause
        // another reservation.
        if (s.lines.capacity() < kKeptLines) s.lines.reserve(kKeptLines);
        line = &s.lines.emplace_back();
    } else {
        line = &s.lines[s.oldest];
        s.oldest = (s.oldest + 1) % kKeptLines;
    }
    // assign and append reuse the string's existing storage when it is large enough.
    line->assign(Prefix(level));
    line->append(message);
    if (s.echo && (s.verbose || level != Level::Info)) std::fprintf(stderr, "%s\n", line->c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line->c_str());
        // Flushed after each line, so the file is up to date even if the process then ends
        // abruptly.
        std::fflush(s.file);
    }
}

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Opened for appending, so earlier contents stay. If opening fails, file is null and Write
    // simply skips it.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || s.file != nullptr;
}

void Debug::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Debug::SetVerbose(bool verbose) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

std::vector<std::string> Debug::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> inOrder(s.lines.begin() + static_cast<std::ptrdiff_t>(s.oldest), s.lines.end());
    // The lines before oldest are the newer ones, so they go last. While the ring is filling, this
    // range is empty.
    inOrder.insert(inOrder.end(), s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(s.oldest));
    return inOrder;
}

bool Debug::Contains(std::string_view substring) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Stored lines include their prefix, so a search for "error: " finds logged errors.
    for (const std::string& line : s.lines)
        if (line.find(substring) != std::string::npos) return true;
    return false;
}

void Debug::ClearLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.oldest = 0;
}

}  // namespace engine
