// AudioType: the encoding a loader is told to expect when it turns a file into an audio clip.
#pragma once

namespace engine {

enum class AudioType { MPEG };

}  // namespace engine
