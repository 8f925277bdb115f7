#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/TweenAnimation.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
