// ScriptParser: reads an automation script into lines of words. One command a line, `#` starts a
// comment outside quotes, arguments with blanks are double-quoted (\" and \\ inside quotes).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0;            // 1-based line in the file
    std::string text;          // the line as written, for messages
    std::vector<std::string> words;  // command first
    std::string file;          // the included file it came from; empty in the script itself
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::string error;  // first syntax error, with its line number; empty when fine
};

ParsedScript ParseScript(const std::string& source);

}  // namespace engine
