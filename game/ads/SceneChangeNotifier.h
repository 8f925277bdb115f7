#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/EngineSystem.h"

// Tells the components that asked for it when another scene has become the active one, with the
// names of the scene before and the new one. Belongs to the running engine.
class SceneChangeNotifier : public engine::EngineSystem {
public:
    using Listener = std::function<void(const std::string& previous, const std::string& next)>;

    // `owner` hears of every change while it lives and until it unsubscribes.
    static void Subscribe(const engine::Object& owner, Listener listener);
    static void Unsubscribe(const engine::Object& owner);

    void SceneChanged() override;

private:
    struct Subscription {
        const engine::Object* owner;
        std::weak_ptr<const bool> life;
        Listener listener;
    };
    static SceneChangeNotifier& Current();

    std::vector<Subscription> subscriptions_;
    std::string sceneName_;
};
