// BotEyes: what the autoplay bot sees of the screen, read by the paths the scripts use (an object's
// name, optionally with its parents': "levelSelection_UI/cashText"): whether a panel or a control is
// up, what a label reads, whether a control answers a tap.
// Depends on engine/automation (object lookup, shown texts) and engine/ui.
#pragma once

#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace scenes::autoplay {

// The one object PATH names when it is active in the hierarchy (of several with that name, the only
// active one); null otherwise.
engine::GameObject* Seen(const std::string& path);
bool IsShown(const std::string& path);
// Shown, and its control takes taps now.
bool IsTappable(const std::string& path);
// Shown, and a tap at its centre reaches it: nothing in front of it catches the pointer there.
bool IsReachable(const std::string& path);
// The text a label or an input field PATH shows; empty when there is none.
std::string TextOf(const std::string& path);

}  // namespace scenes::autoplay
