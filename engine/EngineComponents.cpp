#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/ParticleSystem.h"
#include "engine/TweenAnimation.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
