#pragma once
#include "engine/base/Color.h"
#include "engine/base/Vec3.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenColorTarget.h"

namespace engine {

class GameObject;
class Transform;

// The tweens the game starts, each bound to its target so it dies with it. Transform tweens
// belong to the transform's object; colour tweens to the coloured thing.
namespace Tweens {

Tween& Move(Transform& transform, Vec3 to, float duration);
Tween& MoveLocal(Transform& transform, Vec3 to, float duration);
Tween& MoveLocalX(Transform& transform, float to, float duration);
Tween& MoveLocalY(Transform& transform, float to, float duration);
// Z rotation in degrees, world or local.
Tween& Rotate(Transform& transform, float toDegrees, float duration);
Tween& RotateLocal(Transform& transform, float toDegrees, float duration);
Tween& Scale(Transform& transform, Vec3 to, float duration);
Tween& Scale(Transform& transform, float to, float duration);
Tween& Fade(TweenColorTarget& target, float toAlpha, float duration);
Tween& ColorTo(TweenColorTarget& target, Color to, float duration);
// Shakes the z rotation around where it stands and comes back to it: `vibrato` shakes a second
// of up to `strength` degrees, directions varying by up to `randomness` degrees (0 to 180),
// shrinking towards the end with `fadeOut`.
Tween& ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

// Kills, pauses or resumes every tween of an object's transform or of a colour target.
int Kill(const Object& target);
int Pause(const Object& target);
int Play(const Object& target);

}  // namespace Tweens
}  // namespace engine
