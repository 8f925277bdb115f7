#include "engine/core/ComponentRegistrar.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "tests/support/EngineTest.h"

namespace {

class RegisteredFromOutside : public engine::Component {};

// Registered the way a game subsystem registers its components: by a static registrar that no
// code calls by name.
const engine::ComponentRegistrar outside([](engine::ComponentRegistry& registry) {
    registry.Register<RegisteredFromOutside>("RegisteredFromOutside");
});

using ComponentRegistrarTest = testing_support::EngineTest;

TEST_F(ComponentRegistrarTest, EveryEngineKnowsTheTypesOfEveryRegistrarBesideItsOwn) {
    const engine::ComponentRegistry& registry = engine().registry();
    ASSERT_NE(registry.Find("RegisteredFromOutside"), nullptr);
    EXPECT_NE(registry.Find("Camera"), nullptr);
    auto created = registry.Find("RegisteredFromOutside")->create();
    EXPECT_NE(dynamic_cast<RegisteredFromOutside*>(created.get()), nullptr);
}

}  // namespace
