/*
 * Cuts a script into lines of words with a small character scanner. Each line starts with fresh
 * state, so a quote cannot run on into the next one, and the first unterminated quote stops the
 * parse with an error. Lines left without words are dropped but still counted, which keeps the
 * numbers in messages true to the source.
 */
#include "engine/automation/ScriptParser.h"

#include "engine/core/Excerpt.h"

#include <sstream>
#include <string_view>

namespace engine {

ParsedScript ParseScript(const std::string& source) {
    ParsedScript script;
    // A byte-order mark some editors put before the first line is not part of it.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(source.starts_with(kByteOrderMark) ? source.substr(kByteOrderMark.size()) : source);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // getline cuts at \n only, so a file with \r\n line ends would otherwise leave \r on its
        // last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine line{number, raw, {}, {}};
        std::string word;
        // haveWord is kept apart from the word's text so that "" counts as an empty argument.
        bool inQuotes = false, haveWord = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (inQuotes) {
                // Other backslashes stay as written: "a\b" keeps its backslash.
                if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
                    word += raw[++i];
                } else if (c == '"') {
                    inQuotes = false;
                } else {
                    word += c;
                }
            } else if (c == '"') {
                // A quote does not start a new word: a"b c"d reads as the single word ab cd.
                inQuotes = true;
                haveWord = true;
            } else if (c == '#') {
                break;
            } else if (c == ' ' || c == '\t') {
                if (haveWord) line.words.push_back(word);
                word.clear();
                haveWord = false;
            } else {
                word += c;
                haveWord = true;
            }
        }
        if (inQuotes) {
            script.error = "line " + std::to_string(number) + ": unterminated quote: " + Excerpt(raw);
            return script;
        }
        if (haveWord) line.words.push_back(word);
        // Every line kept has at least one word; the expander and the runner call words.front()
        // without checking.
        if (!line.words.empty()) script.lines.push_back(std::move(line));
    }
    return script;
}

}  // namespace engine
