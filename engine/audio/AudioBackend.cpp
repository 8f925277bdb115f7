/*
 * Provides the silent fallback backend as a single instance made on first use.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

AudioBackend::~AudioBackend() = default;

AudioBackend& AudioBackend::StandIn() {
    static AudioBackend silent;
    return silent;
}

}  // namespace engine
