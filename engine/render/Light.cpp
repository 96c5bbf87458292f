#include "engine/render/Light.h"

namespace engine {

namespace {

std::vector<Light*>& Registry() {
    // Never destroyed: objects ending at exit still unregister from it.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

}  // namespace

Light::Light() { Registry().push_back(this); }

Light::~Light() { std::erase(Registry(), this); }

DirectionalLight Light::ToDirectionalLight() const {
    DirectionalLight light;
    light.direction = transform()->forward();
    light.color = color;
    light.intensity = intensity;
    light.ambient = ambient;
    return light;
}

const std::vector<Light*>& Light::All() { return Registry(); }

}  // namespace engine
