/*
 * Draws from one shared Mersenne Twister, so results depend on the seed and on the order of the
 * draws. ProcessReset::ResetAll restores the default seed, so choose another seed after it has
 * run.
 */
#include "engine/base/Random.h"

#include "engine/base/ProcessReset.h"

namespace engine {
namespace {
constexpr uint64_t kDefaultSeed = 20261223;
uint64_t currentSeed = kDefaultSeed;
}  // namespace

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(kDefaultSeed);
    return generator;
}

void Random::Seed(uint64_t seed) {
    currentSeed = seed;
    Generator().seed(seed);
}

uint64_t Random::CurrentSeed() { return currentSeed; }

int Random::Range(int min, int max) {
    // The distribution requires min <= max; this early return also leaves the generator's sequence
    // untouched.
    if (max < min) return min;
    return std::uniform_int_distribution<int>(min, max)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

float Random::Value() { return Range(0.0f, 1.0f); }

namespace {
const ProcessReset reset([] { Random::Seed(kDefaultSeed); });
}  // namespace

}  // namespace engine
