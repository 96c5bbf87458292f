// InputFeedListener: told of every input fed to Input, in the order it is fed, whether it comes
// from the window, a script or the autoplay bot. A recorder of a run implements it; replaying the
// same feeds in the same order between the same frames gives the same run.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

class InputFeedListener {
public:
    virtual ~InputFeedListener() = default;
    virtual void OnKeyFed(std::string_view key, bool down) = 0;
    virtual void OnPointerFed(glm::vec2 position, bool down, int pointerId) = 0;
    virtual void OnTextFed(std::string_view utf8) = 0;
    virtual void OnHeldAxesFed(std::optional<glm::vec2> axes) = 0;
    virtual void OnAxisFed(std::string_view name, float value) = 0;
};

}  // namespace engine
