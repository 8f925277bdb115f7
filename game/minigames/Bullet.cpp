/*
 * Flies a pooled bullet: switching the object on fires it, and a hit or the end collider switches
 * it off for reuse. Because firing happens in OnEnable, the pool must set the rotation before
 * activating the object, as the push follows it.
 */
#include "game/minigames/Bullet.h"

#include <cmath>
#include <numbers>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void Bullet::OnEnable() {
    // Without a FirePos the bullet starts from where it already is.
    if (FirePos) transform().SetPosition(FirePos->transform().position() + engine::Vec3{0, kAboveMuzzle, 0});
    if (MuzleFlash) MuzleFlash->Play();
    if (Laser) Laser->Play();
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    // Every shot flies alike: what is left of the last flight does not carry over.
    body->SetVelocity({0, 0});
    // The rotation is in degrees, with 0 pointing up: 0 gives a push of (0, 1000), and 90 gives
    // about (-1000, 0), to the left.
    const float radians = transform().rotation() * std::numbers::pi_v<float> / 180;
    body->AddForce({-std::sin(radians) * kPush, std::cos(radians) * kPush}, engine::ForceMode2D::Force);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hit = other.gameObject();
    if (hit.CompareTag("Germ")) {
        if (Hit) Hit->Play();
        if (Explosion) {
            // The explosion is placed before Recycle, which moves the bullet away from the point
            // of impact.
            Explosion->transform().SetPosition(transform().position());
            Explosion->Play();
        }
        Recycle();
    } else if (hit.name() == "EndCollider") {
        Recycle();
    }
}

void Bullet::Recycle() {
    // Back to the origin of its parent, then switched off, ready for the next OnEnable.
    transform().SetLocalPosition({0, 0, 0});
    gameObject().SetActive(false);
}
