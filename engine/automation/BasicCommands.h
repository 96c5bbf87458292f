// The script commands that need only the engine core, the preference store and the files:
// wait, frames, waitscene, expect pref|flag|scene|log|file, dump, quit.
#pragma once

namespace engine {

void RegisterBasicCommands();

}  // namespace engine
