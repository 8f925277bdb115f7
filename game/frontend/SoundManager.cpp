/*
 * Keeps one manager reachable through a static reference and holds the shared helpers behind its
 * public sound methods. Awake claims the reference, Start makes the winner outlive scene loads,
 * and instance() searches the active objects again when the reference is empty. One-shots go
 * through the manager's own audio source, while the continuous helpers act on the source they are
 * given.
 */
#include "game/frontend/SoundManager.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Singleton.h"
#include "game/frontend/SoundSetting.h"

SoundManager* SoundManager::instance() {
    if (_instance) return _instance.get();
    _instance = nullptr;
    // Objects already marked for destruction are passed over, so a losing copy on its way out is
    // not adopted. The first match is kept for later calls.
    for (engine::GameObject* object : engine::Engine::Current().ActiveObjects())
        if (auto* found = object->GetComponent<SoundManager>(); found && !object->IsDestroyRequested()) {
            _instance = found;
            break;
        }
    return _instance.get();
}

void SoundManager::Awake() { engine::ClaimSingleton(_instance, *this); }

// The surviving manager also puts the player's sound switch back as it was left.
void SoundManager::Start() {
    // A copy that lost the claim stops here, so it is neither kept across scenes nor applies the
    // setting.
    if (_instance.get() != this) return;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    SoundSetting::Apply();
}

void SoundManager::PlayOnce(const Clip& clip) {
    if (auto* own = GetComponent<engine::AudioSource>()) own->PlayOneShot(clip);
}

void SoundManager::PlayRandomOnce(const std::vector<Clip>& clips, int choices) {
    // The draw depends on the fixed choice count, not on the list, so the index is checked before
    // use. With 10 clips set and 12 drawn, a warning is logged and nothing plays.
    const auto drawn = static_cast<size_t>(engine::Random::Range(0, choices - 1));
    if (drawn >= clips.size()) {
        engine::Log::Warning("SoundManager on '" + gameObject().Path() + "': clip " + std::to_string(drawn) +
                             " was drawn but only " + std::to_string(clips.size()) + " are set; no sound played");
        return;
    }
    PlayOnce(clips[drawn]);
}

void SoundManager::StartIfIdle(const Source& source) {
    if (source && !source->isPlaying()) source->Play();
}

void SoundManager::Restart(const Source& source) {
    if (source) source->Play();
}

void SoundManager::Stop(const Source& source) {
    if (source) source->Stop();
}

// Registers a reset that empties the static reference, so the next instance() call searches afresh
// instead of using the old manager.
const engine::ProcessReset SoundManager::forgetInstance_([] { _instance = nullptr; });
