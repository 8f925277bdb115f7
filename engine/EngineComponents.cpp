/*
 * Ties each engine component class to a text name in the registry it is handed. The includes bring
 * in the class definitions for the template calls, while the matching header only forward-declares
 * the registry, so its users do not depend on the component headers. Nothing is kept here: the
 * result lives in the caller's registry.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/ActiveSwitch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HoldTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownTrigger.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"

namespace engine {

// Class and name are given separately and the compiler does not compare them: renaming a class
// leaves its string as it was. A new component needs its include above and its own line here; the
// alphabetical order makes a gap or duplicate easy to spot.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<ActiveSwitch>("ActiveSwitch");
    registry.Register<Animator>("Animator");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<Button>("Button");
    registry.Register<Camera>("Camera");
    registry.Register<Canvas>("Canvas");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<HoldTrigger>("HoldTrigger");
    registry.Register<Image>("Image");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<RawImage>("RawImage");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<ShownTrigger>("ShownTrigger");
    registry.Register<StandaloneInputModule>("StandaloneInputModule");
    registry.Register<Text>("Text");
    registry.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
