/*
 * Publishes the scene's traffic manager, the latest to wake winning, and puts the listed vehicles
 * under the traffic AI at start.
 */
#include "packages/vehicles/TrafficManager.h"

#include "packages/vehicles/AIVehicle.h"

#include "engine/core/Debug.h"

namespace pkg {

void TrafficManager::Awake() {
    if (TrafficManager* older = instance.get(); older && older != this)
        engine::Debug::LogWarning("a second TrafficManager (" + gameObject()->name + ") takes over from " +
                                  older->gameObject()->name);
    instance = this;
}

// Overwrites whatever status a listed vehicle had; empty entries are skipped.
void TrafficManager::Start() {
    for (AIVehicle* vehicle : traffic)
        if (vehicle) vehicle->status = AIVehicle::kTraffic;
}

}  // namespace pkg
