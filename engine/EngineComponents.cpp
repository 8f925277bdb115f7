#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Text.h"
#include "engine/TweenAnimation.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<Button>("Button");
    registry.Register<Camera>("Camera");
    registry.Register<Canvas>("Canvas");
    registry.Register<Image>("Image");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<RawImage>("RawImage");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<Text>("Text");
    registry.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
