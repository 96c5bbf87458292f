// SceneRenderer: turns the scene's cameras, mesh renderers and light into a RenderFrame and hands
// it to the current backend. Other services add their part of the frame (the UI its draw list)
// as contributors, so this module needs to know nothing of them.
#pragma once

#include "engine/render/RenderFrame.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneRenderer {
public:
    // Enabled renderers with a mesh on objects active in the hierarchy, in creation order.
    // The list is kept and refilled by the next call, so a steady frame allocates nothing.
    static const std::vector<MeshDraw>& CollectDraws();
    // The shapes of the enabled rooms on active objects, kept and refilled as the draws are.
    static const std::vector<RoomShape>& CollectRooms();
    // The first enabled light on an active object; the default light when there is none.
    static DirectionalLight CollectLight();
    // The screen's frame: a view for each enabled camera without a target texture, by depth
    // (equal depths in creation order), then every contributor in the order they were added.
    // Kept and refilled by the next call, as CollectDraws' list is.
    static const RenderFrame& BuildFrame();
    // Draws the cameras with target textures into them, then the screen's frame (when on).
    static void Render();
    // Headless runs have no screen to look at: they draw only into target textures, which the
    // game reads back (selfies), and skip building the screen's frame.
    static void SetScreenEnabled(bool enabled);

    // Adds, or replaces by name, a function that completes each frame after its views are built.
    static void AddContributor(std::string name, std::function<void(RenderFrame&)> contribute);
    static void RemoveContributor(const std::string& name);
};

}  // namespace engine
