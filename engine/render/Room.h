// Room: an enclosed space of opaque walls, floor and roof, seen into or out of only through its
// openings (a doorway). While a camera is inside, what lies wholly outside the room is drawn only
// where an opening lets the camera see it; while a camera is outside, the same holds for what lies
// wholly inside. The gym is one: from its hall the town behind the walls costs nothing to draw.
// The box is axis-aligned in world space; a mesh the box's walls cross counts as the room's own.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/RenderFrame.h"

#include <vector>

namespace engine {

class Room : public Behaviour {
public:
    Room();
    ~Room() override;

    RoomShape shape;

    // Every live room, enabled or not, in creation order.
    static const std::vector<Room*>& All();
};

}  // namespace engine
