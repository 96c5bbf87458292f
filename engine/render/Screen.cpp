#include "engine/render/Screen.h"

namespace engine {

int Screen::width = 1280;
int Screen::height = 720;

}  // namespace engine
