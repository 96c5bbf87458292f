// DisplaySettings: the `display.safeArea` setting, "left, top, right, bottom" in pixels, that
// stands in on the desktop for a phone's notch and rounded corners.
#pragma once

#include "engine/render/Screen.h"

#include <string>

// The insets the setting holds; none (with a warning logged) when it is not four whole numbers
// from 0 to 10000.
engine::SafeAreaInsets SafeAreaSetting();
