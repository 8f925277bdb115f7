#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/base/Object.h"
#include "engine/animation/ParticleSystem.h"

// One bullet of the plane's pool: switched on, it leaves the muzzle with one push upward; it is
// recycled when it hits a germ or reaches the end collider.
class Bullet : public engine::Component {
public:
    static constexpr float kAboveMuzzle = 0.5f;
    static constexpr float kPush = 1000;

    engine::Ref<engine::GameObject> FirePos;
    engine::Ref<engine::AudioSource> Hit;
    engine::Ref<engine::ParticleSystem> MuzleFlash;
    engine::Ref<engine::ParticleSystem> Laser;
    engine::Ref<engine::ParticleSystem> Explosion;

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.field("FirePos", &Bullet::FirePos)
            .field("Hit", &Bullet::Hit)
            .field("MuzleFlash", &Bullet::MuzleFlash)
            .field("Laser", &Bullet::Laser)
            .field("Explosion", &Bullet::Explosion);
    }

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Recycle();
};
