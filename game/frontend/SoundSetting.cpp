/*
 * Turns the stored on/off preference into the state of the global listener and the look of a sound
 * button. Reading treats any value but 0 as on.
 */
#include "game/frontend/SoundSetting.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/base/Preferences.h"

bool SoundSetting::IsOn() { return engine::Preferences::GetInt(kKey, 1) != 0; }

void SoundSetting::Apply() { engine::AudioListener::SetPause(!IsOn()); }

void SoundSetting::Set(bool on) {
    // The listener takes the opposite value: sound on means not paused.
    engine::AudioListener::SetPause(!on);
    engine::Preferences::SetInt(kKey, on ? 1 : 0);
    engine::Preferences::Save();
}

void SoundSetting::ShowOn(const std::vector<engine::Ref<engine::GameObject>>& soundIcon, bool on) {
    // Writes the whole colour, so a tint on the image becomes white. Short lists and empty entries
    // are skipped.
    if (!soundIcon.empty() && soundIcon[0])
        if (auto* image = soundIcon[0]->GetComponent<engine::Image>()) image->color = {1, 1, 1, on ? 1.0f : 0.0f};
    if (soundIcon.size() > 1 && soundIcon[1]) soundIcon[1]->SetActive(!on);
}
