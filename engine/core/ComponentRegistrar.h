#pragma once
#include <vector>

namespace engine {

class ComponentRegistry;

// Component types registered by the code that defines them, outside the engine. Each subsystem of
// the game keeps one registrar beside its components:
//
//     namespace {
//     const engine::ComponentRegistrar clinic([](engine::ComponentRegistry& registry) {
//         registry.Register<GameManager>("GameManager");
//     });
//     }
//
// and every engine registers them all when it is created, after its own types.
class ComponentRegistrar {
public:
    using Registration = void (*)(ComponentRegistry& registry);

    explicit ComponentRegistrar(Registration registration);

    static void RegisterAll(ComponentRegistry& registry);

private:
    static std::vector<Registration>& registrations();
};

}  // namespace engine
