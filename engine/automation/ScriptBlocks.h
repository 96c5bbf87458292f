// ScriptBlocks: the automation language's two block forms, resolved before a script runs.
//   repeat N      the lines up to the matching `end` run N times in a row (blocks nest)
//   end
//   include FILE  the lines of FILE (relative to the including script's folder) run here
// The runner then sees one flat list of commands; every line keeps the file and line it came from.
#pragma once

#include "engine/automation/ScriptParser.h"

#include <string>
#include <vector>

namespace engine {

// Unrolls `lines` (parsed from `file`; empty for a script given as text, whose includes are read
// from the current folder). False with `error` naming the file and line: an `end` without its
// `repeat`, a `repeat` without its `end`, a bad count, an include that cannot be read or that
// includes itself again.
bool ExpandBlocks(const std::vector<ScriptLine>& lines, const std::string& file,
                  std::vector<ScriptLine>& out, std::string& error);

// "line 4" in the script itself, "parts/open.script line 4" in an included one.
std::string WhereIs(const ScriptLine& line);

}  // namespace engine
