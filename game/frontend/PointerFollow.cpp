/*
 * Moves dragged objects: straight to the pointer during a drag, and by a tween back home after it.
 */
#include "game/frontend/PointerFollow.h"

#include "engine/ui/Camera.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

namespace PointerFollow {

void PutUnderPointer(engine::Transform& transform) {
    // Without a world point the object stays where it is.
    if (const auto world = engine::Camera::PointerWorldPoint()) transform.SetPosition(*world);
}

std::weak_ptr<engine::Tween> ComeBack(engine::Transform& transform, engine::Vec2 home, float seconds,
                                      const std::weak_ptr<engine::Tween>& previous, std::function<void()> arrived) {
    // The caller passes the handle from its last call; one whose tween no longer exists locks to
    // null and is skipped.
    if (auto running = previous.lock()) running->Kill();
    return engine::Tweens::MoveLocal(transform, {home.x, home.y, 0}, seconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(std::move(arrived))
        .shared_from_this();
}

}  // namespace PointerFollow
