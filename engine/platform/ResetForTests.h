// ResetForTests: every static service of the engine back to how a fresh process finds it, in one
// call, so a test starts from nothing whatever the test before it left behind.
// Depends on every engine module.
#pragma once

namespace engine {

// Ends every object, routine and frame system (Runtime::Reset), forgets the keys, pointers and
// sounds, the UI's focus and hover, physics contacts, registered scenes, settings, opened
// addresses, a quit request, the log lines kept for tests and the screen's size. The preference store is left as it
// is: tests open, fill and close it themselves.
void ResetForTests();

}  // namespace engine
