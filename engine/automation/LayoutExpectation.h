// The script check that a screen is tidy on the screen it runs on, whatever its shape:
// expect layout   no two controls a player can reach overlap, and none leaves the safe area
// A control counts when a tap could reach some part of it (its middle or a point halfway to a
// corner): one wholly under a dialog's backdrop does not, one half hidden by another does.
#pragma once

namespace engine {

void RegisterLayoutExpectation();

}  // namespace engine
