/*
 * Defines the shared picture size, initially 1280 x 720, and safe area, initially zero.
 */
#include "engine/render/Screen.h"

namespace engine {

int Screen::width = kDefaultWidth;
int Screen::height = kDefaultHeight;
SafeAreaInsets Screen::safeArea;

}  // namespace engine
