#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
AudioBackend*& Installed() {
    static AudioBackend* installed = nullptr;
    return installed;
}
}  // namespace

AudioBackend::~AudioBackend() {
    if (Installed() == this) Installed() = nullptr;
}

void AudioBackend::Use(AudioBackend* backend) {
    Installed() = backend;
}

AudioBackend& AudioBackend::Current() {
    static AudioBackend silent;
    return Installed() ? *Installed() : silent;
}

}  // namespace engine
