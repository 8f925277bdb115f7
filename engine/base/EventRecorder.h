#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec3.h"

namespace engine {

// What the game made happen that has no state to read back afterwards: sounds started, particle
// effects fired, animator parameters set. Tests and the scenario runner assert on it ("the tap
// sound played"). Each new engine starts with an empty record; scene loads are in
// Engine::loadedScenes().
class EventRecorder {
public:
    struct Sound {
        std::string clip;
        std::string source;  // path of the audio source's object
        bool oneShot = false;
        bool loop = false;
        bool listenerPaused = false;  // started while the listener was paused: not heard yet
        long frame = 0;
    };
    struct Particle {
        std::string system;  // path of the particle system's object
        Vec3 position;       // world position it played at
        long frame = 0;
    };
    struct AnimatorParameter {
        std::string animator;  // path of the animator's object
        std::string parameter;
        bool value = false;
        long frame = 0;
    };

    static void Record(Sound sound);
    static void Record(Particle particle);
    static void Record(AnimatorParameter parameter);

    static const std::vector<Sound>& sounds();
    static const std::vector<Particle>& particles();
    static const std::vector<AnimatorParameter>& animatorParameters();

    // How often a clip was started, one-shots included.
    static int CountSounds(const std::string& clip);
    // How often the particle system at `path` was played.
    static int CountParticles(const std::string& path);

    static void Reset();
};

}  // namespace engine
