#include "engine/render/Room.h"

namespace engine {

namespace {

std::vector<Room*>& Registry() {
    // Never destroyed: objects ending at exit still unregister from it.
    static auto* rooms = new std::vector<Room*>();
    return *rooms;
}

}  // namespace

Room::Room() { Registry().push_back(this); }

Room::~Room() { std::erase(Registry(), this); }

const std::vector<Room*>& Room::All() { return Registry(); }

}  // namespace engine
