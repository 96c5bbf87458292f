// SceneManager: scenes registered by name with the code that builds them; loads switch at the end
// of the frame in which they were asked for. Objects marked DontDestroyOnLoad survive the switch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct Scene {
    std::string name;
    int buildIndex = -1;
    int64_t loadedAtFrame = 0;  // Time::frameCount of the frame at whose end it was built
    std::vector<GameObject*> GetRootGameObjects() const;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // The first registered scene is the one the game starts in.
    static void Register(std::string name, Builder build);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    // Switches to `name` at the end of this frame; false (and a log line) for an unknown name.
    static bool LoadSceneAsync(std::string_view name);
    // Switches now: unloads the active scene and builds `name`. Asked for by the game's code during a
    // frame (an Update, a routine, a button), it switches at the end of that frame instead, since the
    // objects the frame is still walking would otherwise be freed under it.
    static bool LoadScene(std::string_view name);
    static const Scene& GetActiveScene();
    // Whether a load was asked for and has not happened yet.
    static bool IsLoadPending();
    static void ClearRegistry();
};

}  // namespace engine
