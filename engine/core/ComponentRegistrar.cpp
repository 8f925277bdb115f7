#include "engine/core/ComponentRegistrar.h"

namespace engine {

// Registrars are static objects of other files, created before main in no set order: the list is
// made on first use.
std::vector<ComponentRegistrar::Registration>& ComponentRegistrar::registrations() {
    static std::vector<Registration> all;
    return all;
}

ComponentRegistrar::ComponentRegistrar(Registration registration) { registrations().push_back(registration); }

void ComponentRegistrar::RegisterAll(ComponentRegistry& registry) {
    for (Registration registration : registrations()) registration(registry);
}

}  // namespace engine
