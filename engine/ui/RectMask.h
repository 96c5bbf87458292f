// RectMask: clips the drawing and the pointer hits of its object's descendants to its own
// rectangle (a scrolling strip of pages shows only the page in the window).
#pragma once

#include "engine/core/GameObject.h"

namespace engine {

class RectMask : public Behaviour {};

}  // namespace engine
