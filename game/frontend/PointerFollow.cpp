#include "game/frontend/PointerFollow.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

namespace PointerFollow {

void PutUnderPointer(engine::Transform& transform) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    transform.SetPosition({world.x, world.y, 0});
}

std::weak_ptr<engine::Tween> ComeBack(engine::Transform& transform, engine::Vec2 home, float seconds,
                                      const std::weak_ptr<engine::Tween>& previous, std::function<void()> arrived) {
    if (auto running = previous.lock()) running->Kill();
    return engine::Tweens::MoveLocal(transform, {home.x, home.y, 0}, seconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(std::move(arrived))
        .shared_from_this();
}

}  // namespace PointerFollow
