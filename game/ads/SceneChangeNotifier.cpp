/*
 * Keeps the scene listeners in a system of the running engine, which Current finds or adds on
 * first use. Each entry carries its owner's life token, so an owner that dies without
 * unsubscribing is skipped and later dropped.
 */
#include "game/ads/SceneChangeNotifier.h"

#include <algorithm>

#include "engine/Engine.h"

SceneChangeNotifier& SceneChangeNotifier::Current() {
    engine::Engine& running = engine::Engine::Current();
    for (const auto& system : running.systems())
        if (auto* notifier = dynamic_cast<SceneChangeNotifier*>(system.get())) return *notifier;
    auto& added = running.AddSystem<SceneChangeNotifier>();
    // Seeded here so that the first change reports the right previous scene.
    added.sceneName_ = running.activeScene().name;
    return added;
}

void SceneChangeNotifier::Subscribe(const engine::Object& owner, Listener listener) {
    // One entry per owner: subscribing again replaces the earlier listener.
    Unsubscribe(owner);
    Current().subscriptions_.push_back({&owner, owner.LifeToken(), std::move(listener)});
}

void SceneChangeNotifier::Unsubscribe(const engine::Object& owner) {
    auto& subscriptions = Current().subscriptions_;
    std::erase_if(subscriptions, [&](const Subscription& s) { return s.owner == &owner || s.life.expired(); });
}

void SceneChangeNotifier::SceneChanged() {
    const std::string previous = sceneName_;
    sceneName_ = engine::Engine::Current().activeScene().name;
    std::erase_if(subscriptions_, [](const Subscription& s) { return s.life.expired(); });
    // A listener may unsubscribe while it is told.
    const auto told = subscriptions_;
    // Checked again because an earlier listener may have destroyed this owner.
    for (const Subscription& s : told)
        if (!s.life.expired()) s.listener(previous, sceneName_);
}
