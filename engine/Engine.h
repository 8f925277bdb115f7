#pragma once
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/SlotList.h"
#include "engine/core/Component.h"
#include "engine/core/ReleaseQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDocuments.h"
#include "engine/core/World.h"

namespace engine {

class SceneBuild;

// The running engine: the current scene and the objects that survive scene loads, the frame
// loop, and the services every component reaches through `Engine::Current()`. One exists at a
// time (a test makes its own).
//
// One frame: input -> fixed physics steps -> Start of new components -> Update -> routines and
// delayed calls -> tweens -> LateUpdate -> end-of-frame routines -> end-of-frame systems ->
// destruction of what was destroyed -> a requested scene load -> a few objects of a scene prepared
// ahead.
class Engine final : public World {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Destroyed objects whose memory each frame frees (a large scene takes some frames).
    static constexpr size_t kReleasedPerFrame = 32;
    // Objects of a scene prepared ahead that each frame builds.
    static constexpr size_t kPreparedPerFrame = 4;

    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() { return static_cast<Engine&>(World::Current()); }
    static bool HasCurrent() { return World::HasCurrent(); }

    void Step(float realSeconds = kFrameSeconds);
    void RunFrames(int frames);
    void RunSeconds(float seconds);
    // The frames RunSeconds runs for `seconds`.
    static int FramesIn(float seconds) { return static_cast<int>(seconds / kFrameSeconds + 0.5f); }

    ComponentRegistry& registry() override { return registry_; }
    RoutineScheduler& routines() override { return routines_; }
    TweenManager& tweens() override { return tweens_; }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const override { return systems_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }

    // Scenes. The content folder holds scenes/NAME.json and scenes/build.json (the build list).
    void SetContentDirectory(std::filesystem::path directory);
    const std::filesystem::path& contentDirectory() const override { return contentDirectory_; }
    const std::vector<std::string>& buildList();
    // Replaces the current scene at the end of this frame. Unknown names are logged as errors.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Replaces the current scene at once; throws SceneError for a bad or unknown scene. `nameOrPath`
    // is a build-list name or a path to a scene file.
    void LoadSceneNow(const std::string& nameOrPath);
    // Builds a scene of the build list ahead, a few objects at the end of each frame, apart from the
    // game: nothing in it wakes, and no search, reference, physics query or frame reaches it. Its
    // load then only puts it in place and wakes it, in the same frame and order as a direct load;
    // a load of another scene, or another preparation, throws it away. A name the build list does
    // not have is left for its load to report; so is a broken file, with the direct load's message.
    void PrepareScene(const std::string& name);
    // Whether the scene is built ahead and waits for its load.
    bool ScenePrepared(const std::string& name);
    // Builds a scene from a scene document apart from the running one, as LoadSceneNow does before it
    // puts a scene in place: nothing in it wakes. Throws SceneError for a bad document.
    std::unique_ptr<Scene> BuildScene(const nlohmann::json& document, const std::string& fileName);
    const Scene& activeScene() const { return *scene_; }
    // Every scene name loaded so far, in order.
    const std::vector<std::string>& loadedScenes() const { return loadedScenes_; }
    // The last scene asked for by name that the build list does not have (a part of the game not
    // built yet): the headless run ends on it.
    const std::optional<std::string>& missingSceneRequested() const { return missingSceneRequested_; }
    std::optional<std::filesystem::path> ScenePath(const std::string& name);
    // The parsed file of a scene of the build list, the one read ahead when the list was read.
    // Throws SceneError when the scene is not in the list or its file cannot be read.
    SceneDocuments::Document SceneDocument(const std::string& name);

    // Tree access for GameObject.
    void AddRoot(std::unique_ptr<GameObject> object) override;
    GameObject::Siblings& RootListOf(const GameObject& root) override;
    std::vector<GameObject*> RootObjects() const override;
    size_t RootPosition(const GameObject& root) const override;
    void HierarchyReordered() override { frameOrderStale_ = true; }
    std::vector<GameObject*> ActiveObjects() const override;
    void MakePersistent(GameObject& object) override;

    // Lifecycle, for GameObject and Component.
    void ApplyActivation(GameObject& object, bool nowActive) override;
    void ApplyActivation(Component& component, bool nowActive) override;
    bool lifecycleSuspended() const override { return lifecycleSuspended_; }
    void RequestDestroy(GameObject* object) override;
    void RequestDestroy(Component* component) override;
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;

private:
    void RunSystems(void (EngineSystem::*phase)());
    // Start, Update and LateUpdate run in hierarchy order (see Component::ComesBefore).
    void RunStarts();
    // Update or LateUpdate of the components that were enabled and active when the phase began.
    void RunFrameHook(std::string_view name, bool (Component::*calls)() const, void (Component::*hook)());
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Takes a destroyed subtree out of the game at once; its memory waits for the release queue.
    void Retire(std::unique_ptr<GameObject> subtree);
    void ProcessSceneLoad();
    std::filesystem::path SceneFile(const std::string& name) const;
    // Runs `build` with the lifecycle held back, so a bad file leaves the current scene untouched.
    void BuildApart(const std::function<void()>& build);
    void ContinuePreparation();
    // The prepared scene, whole, when it is the one of `file` as it is now; else nullptr, the
    // preparation thrown away. Throws what its build threw.
    std::unique_ptr<Scene> TakePreparation(const std::filesystem::path& file, const SceneDocuments::Document& document);
    void DiscardPreparation();
    // Frees the objects a build made over the following frames.
    void ReleaseBuilt(SceneBuild& build);
    void ReplaceScene(std::unique_ptr<Scene> next);
    void SwitchOffComponentsMissingReferences();

    ComponentRegistry registry_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> scene_;
    GameObject::Siblings persistent_;
    // Kept up to date as components are enabled and disabled: those waiting for their Start, and
    // those whose type has frame hooks. The latter are sorted into hierarchy order again only when
    // one came out of order or objects moved.
    std::vector<Ref<Component>> starting_;
    SlotList<Component, &Component::frameSlot_, Ref<Component>> frameComponents_;
    bool frameOrderStale_ = false;
    std::vector<Ref<GameObject>> destroyObjects_;
    ReleaseQueue released_;
    std::vector<Ref<Component>> destroyComponents_;
    std::optional<std::string> pendingScene_;
    std::optional<std::string> missingSceneRequested_;
    std::vector<std::string> loadedScenes_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    // The build list's scene files, parsed ahead of their loads.
    SceneDocuments documents_;
    // A scene built ahead: its document (once read) and the build, or what the build threw.
    struct Preparation {
        std::filesystem::path file;
        SceneDocuments::Document document;
        std::unique_ptr<SceneBuild> build;
        std::exception_ptr failure;
    };
    std::unique_ptr<Preparation> preparation_;
    bool lifecycleSuspended_ = false;
    std::filesystem::path contentDirectory_;
};

}  // namespace engine
