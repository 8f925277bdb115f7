#pragma once
#include <functional>
#include <memory>

#include "engine/time/Tween.h"
#include "engine/base/Vec2.h"

namespace engine {
class Transform;
}

// What the front end's dragged things share: following the pointer, and gliding back home.
namespace PointerFollow {

// Puts the object at the main camera's world point under the pointer, on z = 0.
void PutUnderPointer(engine::Transform& transform);

// Glides the object back to the local point `home` with sine-out easing, then calls `arrived`.
// A glide still running from an earlier release is stopped first, so only the newest glide ends
// the return (two glides would fight, and the older one would unblock the drag too early).
std::weak_ptr<engine::Tween> ComeBack(engine::Transform& transform, engine::Vec2 home, float seconds,
                                      const std::weak_ptr<engine::Tween>& previous, std::function<void()> arrived);

}  // namespace PointerFollow
