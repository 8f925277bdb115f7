#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random generator of the game. Every draw goes through it, so a run is repeatable for
// a given seed (`--seed`).
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Uniform integer in [min, max], both bounds included; max < min gives min.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace engine
