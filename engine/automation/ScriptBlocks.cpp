/*
 * Turns a parsed script with nested repeat and include lines into one flat list by recursive
 * descent. ExpandBlocks empties both outputs and hands the lines to an Expander, whose File calls
 * Block; Block copies plain lines and passes the two block forms to Repeat and Include, which call
 * Block again for their own lines. A cursor shared by reference tells each level where the inner
 * one stopped. A false result unwinds the whole recursion, with the reason already in the error
 * text.
 */
#include "engine/automation/ScriptBlocks.h"

#include "engine/system/RegularFile.h"

#include <filesystem>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Past this many lines once unrolled, a script is taken for a mistake (a count typed wrong).
constexpr size_t kMostLines = 1'000'000;

class Expander {
public:
    Expander(std::vector<ScriptLine>& out, std::string& error) : out_(out), error_(error) {}

    bool File(const std::vector<ScriptLine>& lines, const std::string& file) {
        // The outermost file goes on the stack too, so a part that includes the main script is
        // caught as a loop. A script given as text pushes an empty path, which equals no included
        // file's absolute path.
        includes_.push_back(file.empty() ? fs::path() : fs::weakly_canonical(fs::absolute(file)));
        size_t next = 0;
        const bool fine = Block(lines, file, next, nullptr, out_);
        includes_.pop_back();
        return fine;
    }

private:
    // Expands lines from `next` into `into` up to the `end` of `opener` (null: up to the file's end).
    bool Block(const std::vector<ScriptLine>& lines, const std::string& file, size_t& next,
               const ScriptLine* opener, std::vector<ScriptLine>& into) {
        while (next < lines.size()) {
            // The cursor moves past the line before it is looked at, so when an `end` returns, the
            // enclosing Block goes on with the line after it.
            const ScriptLine& line = lines[next++];
            const std::string& command = line.words.front();
            if (command == "end") {
                if (line.words.size() != 1) return Fail(line, "usage: end");
                if (!opener) return Fail(line, "end without a repeat");
                return true;
            }
            if (command == "repeat") {
                if (!Repeat(lines, file, next, line, into)) return false;
            } else if (command == "include") {
                if (!Include(file, line, into)) return false;
            } else {
                into.push_back(line);
            }
            // Repeat limits only its own copies, so the list they were added to is measured again
            // here after every line.
            if (into.size() > kMostLines) return Fail(line, "more than a million lines once repeated");
        }
        // The lines ran out inside a repeat, so the message names the line that opened it, not the
        // last one read.
        if (opener) return Fail(*opener, "repeat without an end");
        return true;
    }

    bool Repeat(const std::vector<ScriptLine>& lines, const std::string& file, size_t& next,
                const ScriptLine& line, std::vector<ScriptLine>& into) {
        long count = -1;
        if (line.words.size() == 2) {
            std::istringstream in(line.words[1]);
            in >> count;
            // The number must use up the whole word: "3" reaches the end of the stream, while "3x"
            // leaves the x unread and becomes -1, the value refused below.
            if (in.fail() || !in.eof()) count = -1;
        }
        if (count < 0) return Fail(line, "usage: repeat N (a whole number, 0 or more)");
        std::vector<ScriptLine> body;
        // The body is expanded once into its own list, even for `repeat 0`: its mistakes are still
        // reported, and the cursor still gets past the matching `end`.
        if (!Block(lines, file, next, &line, body)) return false;
        // Dividing avoids a product that could overflow: a body of 3 lines may run at most 333,333
        // times. An empty body is skipped, as it would divide by zero.
        if (!body.empty() && static_cast<size_t>(count) > kMostLines / body.size())
            return Fail(line, "more than a million lines once repeated");
        for (long i = 0; i < count; ++i) into.insert(into.end(), body.begin(), body.end());
        return true;
    }

    bool Include(const std::string& file, const ScriptLine& line, std::vector<ScriptLine>& into) {
        if (line.words.size() != 2) return Fail(line, "usage: include FILE");
        const fs::path base = file.empty() ? fs::path() : fs::path(file).parent_path();
        const fs::path path = base / line.words[1];
        // Compared in absolute, normalised form, so "a/../b.script" and "b.script" count as one
        // file. Only files still open are compared; including the same file twice in a row is
        // fine.
        const fs::path identity = fs::weakly_canonical(fs::absolute(path));
        for (const fs::path& open : includes_)
            if (open == identity) return Fail(line, "include loop: " + path.string() + " is already being included");
        std::string source, why;
        if (!ReadRegularFile(path, source, why)) return Fail(line, "cannot read included script " + why);
        ParsedScript parsed = ParseScript(source);
        if (!parsed.error.empty()) return Fail(line, path.string() + " " + parsed.error);
        // Set before expanding, so that copies made by a repeat inside the file carry its name as
        // well.
        for (ScriptLine& included : parsed.lines) included.file = path.string();
        includes_.push_back(identity);
        size_t next = 0;
        // With no opener, a block must close in the file that opened it: an `end` in here cannot
        // finish a repeat of the including script.
        const bool fine = Block(parsed.lines, path.string(), next, nullptr, into);
        includes_.pop_back();
        return fine;
    }

    bool Fail(const ScriptLine& line, const std::string& message) {
        if (error_.empty()) error_ = WhereIs(line) + ": " + message;
        return false;
    }

    std::vector<ScriptLine>& out_;
    std::string& error_;
    std::vector<fs::path> includes_;  // the files being expanded, outermost first
};

}  // namespace

bool ExpandBlocks(const std::vector<ScriptLine>& lines, const std::string& file,
                  std::vector<ScriptLine>& out, std::string& error) {
    out.clear();
    error.clear();
    return Expander(out, error).File(lines, file);
}

std::string WhereIs(const ScriptLine& line) {
    const std::string where = "line " + std::to_string(line.number);
    return line.file.empty() ? where : line.file + " " + where;
}

}  // namespace engine
