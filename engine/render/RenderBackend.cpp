#include "engine/render/RenderBackend.h"

#include "engine/render/NullRenderer.h"

namespace engine {

namespace {

RenderBackend*& CurrentSlot() {
    static RenderBackend* current = nullptr;
    return current;
}

}  // namespace

// Without a platform backend (unit tests, tools) drawing still works, on the null renderer.
RenderBackend* RenderBackend::Current() {
    static NullRenderer fallback;
    RenderBackend* current = CurrentSlot();
    return current ? current : &fallback;
}

void RenderBackend::SetCurrent(RenderBackend* backend) { CurrentSlot() = backend; }

}  // namespace engine
