/*
 * Runs the game frame by frame: Step drives the systems, the components' hooks, the routines and
 * the tweens in a fixed order, then carries out what they asked for. Enabled components queue for
 * Start and join the list that the frame hooks walk. Destructions and scene loads wait until those
 * hooks are done. A scene is built with the lifecycle suspended, in one go or in portions over
 * earlier frames, and its objects are activated only after it has replaced the old scene.
 * Destroyed objects and discarded builds end in released_, which is emptied gradually.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/EngineComponents.h"
#include "engine/assets/ArtLibrary.h"
#include "engine/base/FileText.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistrar.h"
#include "engine/core/HierarchyOrder.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

Engine::Engine() : scene_(std::make_unique<Scene>()), contentDirectory_(DENTIST_CONTENT_DIR) {
    RegisterEngineComponents(registry_);
    ComponentRegistrar::RegisterAll(registry_);
    ProcessReset::ResetAll();
    scene_->name = "Untitled";
    AddSystem<PhysicsSystem>();
    AddSystem<UIEventSystem>();
}

Engine::~Engine() {
    // Objects go first: their destruction may still reach the engine's services.
    routines_.Clear();
    tweens_.Clear();
    // A half-built scene hands its objects to released_, so this has to come before ReleaseAll.
    DiscardPreparation();
    released_.ReleaseAll();
    scene_.reset();
    persistent_.Clear();
    systems_.clear();
}

void Engine::Step(float realSeconds) {
    const int physicsSteps = Time::AdvanceFrame(realSeconds);
    released_.Release(kReleasedPerFrame);
    RunStarts();
    RunSystems(&EngineSystem::InputPhase);
    for (int i = 0; i < physicsSteps; ++i)
        RunSystems(&EngineSystem::FixedStep);
    // This second pass catches components enabled by the first one, by input or by physics, before
    // Update runs.
    RunStarts();
    RunFrameHook("Update", &Component::callsUpdate, &Component::Update);
    routines_.RunFramePhase();
    tweens_.Update();
    RunFrameHook("LateUpdate", &Component::callsLateUpdate, &Component::LateUpdate);
    routines_.RunEndOfFramePhase();
    RunSystems(&EngineSystem::EndOfFrame);
    // The frame's hooks are over, so objects may leave and the scene may change. A load requested
    // during this frame takes effect here, before more work goes into a preparation it may use.
    ProcessDestroys();
    ProcessSceneLoad();
    ContinuePreparation();
}

// By index: a system may be added while the others run (a service's frame clock starts on the first
// callback posted), which moves the list.
void Engine::RunSystems(void (EngineSystem::*phase)()) {
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*phase)();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::RunSeconds(float seconds) {
    RunFrames(FramesIn(seconds));
}

namespace {
bool InHierarchyOrder(const Component& a, const Component& b) { return a.ComesBefore(b); }
}  // namespace

void Engine::RunStarts() {
    // Components enabled by these Starts wait for the next pass, as they did before.
    std::vector<Ref<Component>> starting = std::exchange(starting_, {});
    // Components may have been destroyed while they waited, and dead references must be gone
    // before the sort looks at positions.
    std::erase_if(starting, [](const Ref<Component>& c) { return !c; });
    HierarchyOrder::Sort(starting);
    // An earlier Start may have disabled or started a later component, so each is checked again.
    // One that is inactive now drops out, and ComponentEnabled queues it anew.
    for (const Ref<Component>& c : starting)
        if (c && c->isActiveAndEnabled() && !c->started()) c->RunStart();
}

void Engine::RunFrameHook(std::string_view name, bool (Component::*calls)() const, void (Component::*hook)()) {
    // Sorting waits until the list is walked, so many components enabled out of order cost one
    // sort, not one each.
    if (std::exchange(frameOrderStale_, false)) frameComponents_.Sort(InHierarchyOrder);
    // Hooks may enable components (they wait for the next phase) or disable them (skipped).
    frameComponents_.Walk([&](Component& c) {
        if ((c.*calls)() && c.isActiveAndEnabled()) c.RunHook(name, [&] { (c.*hook)(); });
    });
}

void Engine::ComponentEnabled(Component& component) {
    // One without a Start of its own has nothing to wait for.
    if (!component.started() && !component.callsStart()) component.started_ = true;
    if (!component.started()) starting_.emplace_back(&component);
    // A component is listed once however often it is enabled, and one with neither frame hook
    // stays out of the walk.
    if (component.frameSlot_.listed() || !(component.callsUpdate() || component.callsLateUpdate())) return;
    // Appending keeps the list in order as long as the newcomer comes after the last entry, so a
    // hierarchy enabled from top to bottom needs no sort.
    if (const Component* last = frameComponents_.back(); last && !last->ComesBefore(component)) frameOrderStale_ = true;
    frameComponents_.Add(&component);
}

void Engine::ComponentDisabled(Component& component) { frameComponents_.Remove(component); }

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(scene_->roots.size() + persistent_.size());
    for (GameObject* o : scene_->roots) roots.push_back(o);
    for (GameObject* o : persistent_) roots.push_back(o);
    return roots;
}

// Gives the index the root has in RootObjects: scene roots first, persistent ones after. With 3
// scene roots, the second persistent root is at 3 + 1 = 4.
size_t Engine::RootPosition(const GameObject& root) const {
    if (persistent_.contains(root)) return scene_->roots.size() + persistent_.IndexOf(root);
    return scene_->roots.IndexOf(root);
}

std::vector<GameObject*> Engine::ActiveObjects() const {
    std::vector<GameObject*> active;
    // Goes depth first, parents before children. An inactive object hides its whole subtree,
    // whatever its children's own flags say. The lambda receives itself as an argument so that it
    // can recurse.
    auto visit = [&](auto& self, GameObject& o) -> void {
        if (!o.activeSelf()) return;
        active.push_back(&o);
        for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.GetChild(i));
    };
    for (GameObject* root : RootObjects()) visit(visit, *root);
    return active;
}

void Engine::AddRoot(std::unique_ptr<GameObject> object) { scene_->roots.Add(std::move(object)); }

GameObject::Siblings& Engine::RootListOf(const GameObject& root) {
    return persistent_.contains(root) ? persistent_ : scene_->roots;
}

// The whole tree moves along, since the lists hold roots. ReplaceScene destroys only the scene's
// own roots, so a persistent one outlasts the change of scene.
void Engine::MakePersistent(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (!scene_->roots.contains(*root)) return;  // already persistent
    persistent_.Add(scene_->roots.Remove(*root));
    HierarchyReordered();
}

namespace {
// Calls `visit` on each of the object's components as they are now. Hooks it runs may add
// components (they are not visited); none leaves before the end of the frame's destructions, which
// no hook runs inside, so the list is read by position without taking a copy of it.
template <class Visit>
void ForEachComponentNow(const GameObject& object, Visit visit) {
    const auto& components = object.components();
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) visit(*components[i]);
}
}  // namespace

void Engine::ApplyActivation(GameObject& object, bool nowActive) {
    ForEachComponentNow(object, [&](Component& c) { ApplyActivation(c, nowActive); });
}

void Engine::ApplyActivation(Component& component, bool nowActive) {
    if (nowActive) {
        component.RunAwake();
        // Awake has run even if the component is disabled. It may also have switched the component
        // or its object off, so both are looked at only now.
        if (component.enabled() && component.gameObject().activeInHierarchy()) component.RunOnEnable();
    } else {
        component.RunOnDisable();
        // Deactivating the object also stops the component's routines; Component::SetEnabled alone
        // does not.
        routines_.StopAll(component);
    }
}

void Engine::RequestDestroy(GameObject* object) {
    // The flag keeps an object that is requested twice from being queued twice.
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyObjects_.emplace_back(object);
}

// There is no flag for components: a second request is left with an empty reference, which
// ProcessDestroys skips.
void Engine::RequestDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void Engine::ProcessDestroys() {
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Both queues are emptied before the walk, so hooks can add requests without disturbing
        // the lists being walked. The additions are handled in the next round.
        auto objects = std::exchange(destroyObjects_, {});
        auto components = std::exchange(destroyComponents_, {});
        for (const Ref<Component>& c : components)
            if (c) DestroyNow(*c);
        for (const Ref<GameObject>& o : objects)
            if (o) DestroyNow(*o);
    }
}

void Engine::DestroyNow(Component& component) {
    if (component.gameObject().activeInHierarchy()) ApplyActivation(component, false);
    // A component that was never awoken gets no OnDestroy, as it has nothing to undo.
    if (component.awoken()) component.RunHook("OnDestroy", [&] { component.OnDestroy(); });
    // This also covers a component on an inactive object, which skipped ApplyActivation, and
    // routines that OnDestroy itself started.
    routines_.StopAll(component);
    auto& list = component.gameObject_->components_;
    // Dropping the list entry ends the component, so this must stay the last step.
    std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
}

void Engine::DestroyNow(GameObject& object) {
    Ref<GameObject> ref(&object);
    if (object.activeInHierarchy()) {
        // The subtree is switched off as a whole first, so its OnDisable hooks run before the
        // first OnDestroy, while its objects are still in place.
        object.activeSelf_ = false;
        object.RefreshActiveInHierarchy();
        object.OnHierarchyActivation(false);
    }
    if (!ref) return;
    for (GameObject* o : object.Subtree())
        ForEachComponentNow(*o, [&](Component& c) {
            if (!c.awoken()) return;
            routines_.StopAll(c);
            c.RunHook("OnDestroy", [&] { c.OnDestroy(); });
        });
    // The subtree is not freed here: it is taken out of the hierarchy and passed to Retire.
    if (ref) Retire(object.DetachFromParent());
}

void Engine::Retire(std::unique_ptr<GameObject> subtree) {
    if (!subtree) return;
    subtree->activeSelf_ = false;  // also when it was inactive through its parent only
    subtree->RefreshActiveInHierarchy();
    // Every component leaves the systems and ends its life at once, while the memory is given back
    // later, in portions of kReleasedPerFrame at the start of a Step.
    for (GameObject* o : subtree->Subtree()) {
        for (const auto& c : o->components_) {
            c->LeaveSystems();
            c->EndLife();
        }
        o->EndLife();
    }
    released_.Add(std::move(subtree));
}

// --- Scenes ---

void Engine::SetContentDirectory(std::filesystem::path directory) {
    contentDirectory_ = std::move(directory);
    // The list is read from the new directory the next time it is asked for.
    buildListRead_ = false;
}

const std::vector<std::string>& Engine::buildList() {
    if (buildListRead_) return buildList_;
    // Marked before the reading, so a missing or malformed list is not tried again on each call.
    // After a throw, later calls get the empty list until SetContentDirectory resets the mark.
    buildListRead_ = true;
    buildList_.clear();
    const auto file = contentDirectory_ / "scenes" / "build.json";
    std::string text;
    // A folder in its place is refused below like any other list that is not one; otherwise a
    // list that cannot be read is no list.
    if (const std::error_code error = FileText::Read(file, text); error && error != std::errc::is_a_directory)
        return buildList_;
    try {
        buildList_ = JsonReader::Parse(text).at("scenes").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        throw SceneError(file.string() + ": the build list must be {\"scenes\": [names...]}: " + e.what());
    }
    std::vector<std::filesystem::path> sceneFiles;
    for (const std::string& name : buildList_) sceneFiles.push_back(SceneFile(name));
    documents_.ReadAhead(sceneFiles);
    ArtLibrary::ReadAhead(contentDirectory_);
    return buildList_;
}

std::optional<std::filesystem::path> Engine::ScenePath(const std::string& name) {
    const auto& list = buildList();
    if (std::find(list.begin(), list.end(), name) == list.end()) return std::nullopt;
    return SceneFile(name);
}

SceneDocuments::Document Engine::SceneDocument(const std::string& name) {
    const auto path = ScenePath(name);
    if (!path) throw SceneError("Scene '" + name + "' is not in the build list");
    return documents_.Get(*path);
}

std::filesystem::path Engine::SceneFile(const std::string& name) const { return contentDirectory_ / "scenes" / (name + ".json"); }

void Engine::LoadScene(const std::string& name) {
    if (!ScenePath(name)) {
        Log::Error("Scene '" + name + "' is not in the build list");
        missingSceneRequested_ = name;
        return;
    }
    // Only the name is noted here. ProcessSceneLoad loads it at the end of the frame, and a later
    // valid request in the same frame replaces an earlier one.
    pendingScene_ = name;
}

void Engine::LoadScene(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = list[static_cast<size_t>(buildIndex)];
}

void Engine::ProcessSceneLoad() {
    if (!pendingScene_) return;
    // The request is cleared before the load, so one made by the new scene's own hooks survives
    // and is served a frame later.
    const std::string name = *std::exchange(pendingScene_, std::nullopt);
    try {
        LoadSceneNow(name);
    } catch (const SceneError& e) {
        Log::Error(e.what());
    }
}

void Engine::LoadSceneNow(const std::string& nameOrPath) {
    std::filesystem::path file;
    std::string name;
    // A scene loaded by its file path, outside the build list, keeps the index -1.
    int buildIndex = -1;
    if (auto path = ScenePath(nameOrPath)) {
        file = *path;
        name = nameOrPath;
        const auto& list = buildList();
        buildIndex = static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    } else if (nameOrPath.ends_with(".json") && std::filesystem::exists(nameOrPath)) {
        file = nameOrPath;
        name = file.stem().string();
    } else {
        throw SceneError("Unknown scene '" + nameOrPath + "': not in the build list of " +
                         (contentDirectory_ / "scenes" / "build.json").string() + " and not a scene file");
    }
    const SceneDocuments::Document document = documents_.Get(file);
    std::unique_ptr<Scene> next = TakePreparation(file, document);
    // With no usable preparation the whole scene is built here, within this frame.
    if (!next) BuildApart([&] { next = SceneLoader(registry_).Parse(*document, file.string()); });
    next->file = file.string();
    next->name = name;
    next->buildIndex = buildIndex;
    // The new scene is complete before the old one is touched, so a file that fails to build
    // leaves the running scene in place.
    ReplaceScene(std::move(next));
}

std::unique_ptr<Scene> Engine::BuildScene(const nlohmann::json& document, const std::string& fileName) {
    std::unique_ptr<Scene> built;
    BuildApart([&] { built = SceneLoader(registry_).Parse(document, fileName); });
    return built;
}

// The flag is cleared on both ways out, or a failed build would leave the lifecycle suspended for
// good. It is not a counter, so builds must not nest: the inner one would clear it too early.
void Engine::BuildApart(const std::function<void()>& build) {
    lifecycleSuspended_ = true;
    try {
        build();
    } catch (...) {
        lifecycleSuspended_ = false;
        throw;
    }
    lifecycleSuspended_ = false;
}

void Engine::PrepareScene(const std::string& name) {
    const auto file = ScenePath(name);
    // Asking for the same scene again keeps the work done so far, even a failed build. Any other
    // name drops it, including one that is not in the build list.
    if (file && preparation_ && preparation_->file == *file) return;  // under way, or built
    DiscardPreparation();
    if (!file) return;
    // Only the file is noted here; ContinuePreparation reads and builds it from the end of the
    // frame on.
    preparation_ = std::make_unique<Preparation>();
    preparation_->file = *file;
}

bool Engine::ScenePrepared(const std::string& name) {
    const auto file = ScenePath(name);
    return file && preparation_ && preparation_->file == *file && preparation_->build && preparation_->build->whole() &&
           !preparation_->failure;
}

void Engine::ContinuePreparation() {
    if (!preparation_ || preparation_->failure || (preparation_->build && preparation_->build->whole())) return;
    Preparation& preparation = *preparation_;
    try {
        BuildApart([&] {
            if (!preparation.build) {
                preparation.document = documents_.Get(preparation.file);
                preparation.build = std::make_unique<SceneBuild>(registry_, *preparation.document, preparation.file.string());
            }
            // Each frame takes the build on by kPreparedPerFrame, so a large scene is spread over
            // many frames.
            preparation.build->Continue(kPreparedPerFrame);
        });
    } catch (...) {
        // A file that cannot be read is read again by the load, which says why; a build that
        // failed fails the load of the same file the same way.
        if (!preparation.build) return DiscardPreparation();
        // The exception is kept for TakePreparation to throw when this scene is loaded; the
        // objects built so far can go already.
        preparation.failure = std::current_exception();
        ReleaseBuilt(*preparation.build);
    }
}

std::unique_ptr<Scene> Engine::TakePreparation(const std::filesystem::path& file, const SceneDocuments::Document& document) {
    // Ownership is taken at once, so the preparation is used up whether it serves this load, fails
    // or belongs to another scene.
    const std::unique_ptr<Preparation> preparation = std::move(preparation_);
    if (!preparation || !preparation->build) return nullptr;
    // Another scene, or its file changed on disk since: the load builds it as it is now.
    if (preparation->file != file || preparation->document != document) {
        ReleaseBuilt(*preparation->build);
        return nullptr;
    }
    if (preparation->failure) std::rethrow_exception(preparation->failure);
    try {
        // The highest limit finishes whatever is left of the build in this one call, so a load may
        // come before the preparation is done.
        BuildApart([&] { preparation->build->Continue(std::numeric_limits<size_t>::max()); });
    } catch (...) {
        ReleaseBuilt(*preparation->build);
        throw;
    }
    return preparation->build->TakeScene();
}

void Engine::DiscardPreparation() {
    if (preparation_ && preparation_->build) ReleaseBuilt(*preparation_->build);
    preparation_.reset();
}

void Engine::ReleaseBuilt(SceneBuild& build) {
    const std::unique_ptr<Scene> scene = build.TakeScene();
    if (!scene) return;
    // The roots are listed first, because Remove changes the list that would otherwise be walked.
    std::vector<GameObject*> roots;
    for (GameObject* root : scene->roots) roots.push_back(root);
    for (GameObject* root : roots) released_.Add(scene->roots.Remove(*root));
}

namespace {
// The names a and b become 'a', 'b', and an empty list gives an empty string.
std::string Quoted(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "'" : ", '") + name + "'";
    return out;
}
}  // namespace

// Each component whose scene leaves a required reference empty is switched off before anything
// runs, with one message naming the scene file, the object and the fields.
void Engine::SwitchOffComponentsMissingReferences() {
    for (GameObject* root : scene_->roots)
        for (GameObject* object : root->Subtree())
            for (const auto& component : object->components()) {
                const std::vector<std::string> missing = registry_.MissingReferences(*component);
                if (missing.empty()) continue;
                Log::Error(scene_->file + ": object '" + object->Path() + "': component '" + std::string(registry_.NameOf(*component)) +
                           "': " + (missing.size() == 1 ? "required reference " : "required references ") +
                           Quoted(missing) + (missing.size() == 1 ? " is" : " are") +
                           " missing; the component is switched off");
                // The field is set directly: the scene's objects have not been activated yet, so
                // there is no OnDisable to run.
                component->enabled_ = false;
                component->referencesMissing_ = true;
            }
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    // References are collected first, since the destruction below takes the roots out of the
    // scene's list.
    std::vector<Ref<GameObject>> old;
    for (GameObject* o : scene_->roots) old.emplace_back(o);
    for (const Ref<GameObject>& o : old)
        if (o) RequestDestroy(o.get());
    // The old objects' OnDisable and OnDestroy hooks run here, while scene_ still holds the old
    // scene.
    ProcessDestroys();
    scene_ = std::move(next);
    StructureChanged();
    loadedScenes_.push_back(scene_->name);
    Log::Info("Scene loaded: " + scene_->name);
    // This has to come before the activation below, which would otherwise enable components that
    // lack a required reference.
    SwitchOffComponentsMissingReferences();
    RunSystems(&EngineSystem::SceneChanged);
    // Hooks may add, move or switch off roots while the loop runs, so it walks a copy and checks
    // each root again. Activation brings Awake and OnEnable; Start waits for the next RunStarts.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* o : scene_->roots) roots.emplace_back(o);
    for (const Ref<GameObject>& root : roots)
        if (root && root->activeSelf()) root->OnHierarchyActivation(true);
}

}  // namespace engine
