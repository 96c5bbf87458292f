// Application: the app's place on the device: its data folder, the system's address opener, quit
// and pause notifications.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    // The persistent data folder (saved progress, selfies). Set by the platform at start-up.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    static constexpr bool isEditor = false;

    // Asks the platform to end the run after this frame.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    // Opens `address` with the desktop's opener, passed as one argument and never through a shell;
    // only http and https addresses are launched (see WebAddress), anything else is refused with a
    // log line. Every call is recorded; with recording only (tests, headless runs) nothing is
    // launched.
    static void OpenURL(const std::string& address);
    static void SetOpenUrlLaunches(bool launch);
    static const std::vector<std::string>& openedUrls();
    static void ClearOpenedUrls();
};

}  // namespace engine
