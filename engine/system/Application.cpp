/*
 * Keeps app-wide state in file-level variables: the data path, the quit flag and the list of
 * requested addresses. Quit only raises a flag, which stays up until ClearQuitRequest lowers it.
 * OpenURL records and logs an address first, then launches it only if launching is switched on and
 * IsWebAddress accepts it.
 */
#include "engine/system/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/Excerpt.h"
#include "engine/system/WebAddress.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

namespace engine {
namespace {

std::filesystem::path g_dataPath = ".";
bool g_quit = false;
// Off until SetOpenUrlLaunches turns it on, so by default OpenURL only records and logs.
bool g_launch = false;
std::vector<std::string> g_opened;

// Launches the desktop's opener without a shell, so nothing in the address is ever interpreted.
void Launch(const std::string& address) {
    // Children are reaped by the system: the game never waits for the opener.
    std::signal(SIGCHLD, SIG_IGN);
    // posix_spawnp finds the end of the arguments by the null pointer.
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        Debug::LogWarning("could not start xdg-open for " + address);
}

}  // namespace

std::string Application::persistentDataPath() { return g_dataPath.string(); }
void Application::SetPersistentDataPath(const std::filesystem::path& path) { g_dataPath = path; }

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ClearQuitRequest() { g_quit = false; }

void Application::OpenURL(const std::string& address) {
    // Recorded before either test, so openedUrls also lists addresses that were refused or not
    // launched.
    g_opened.push_back(address);
    Debug::Log("open url: " + Excerpt(address));
    if (!g_launch) return;
    if (!IsWebAddress(address)) {
        Debug::LogWarning("not opened: only http and https addresses are opened");
        return;
    }
    Launch(address);
}

void Application::SetOpenUrlLaunches(bool launch) { g_launch = launch; }
const std::vector<std::string>& Application::openedUrls() { return g_opened; }
void Application::ClearOpenedUrls() { g_opened.clear(); }

}  // namespace engine
