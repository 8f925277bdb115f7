/*
 * Gives game code and scene events one named method per sound, so callers need not know which clip
 * or source is behind it. Each method forwards to one of a few private helpers, and the choice of
 * helper decides how the sound behaves: overlapping one-shot, random one-shot, start only when
 * idle, or restart from the beginning. Callers get the manager from instance(), which may return
 * null, and then call the method on it. Reflect binds the same members and methods to text names.
 */
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/ProcessReset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The game's one sound service. It lives on its own object, which survives scene loads; the first
// sound manager ever created wins and later copies destroy their objects. One-shots play on the
// audio source of the manager's own object and may overlap; continuous sounds each have a source
// of their own, set in the scene (looping or not).
class SoundManager : public engine::Component {
public:
    using Clip = engine::AudioClip;
    using Source = engine::Ref<engine::AudioSource>;

    // How many clips the random one-shots choose from, whatever the arrays hold.
    static constexpr int kMonsterKillChoices = 8;
    // Independent of the size of the particle list: a draw past the end of that list plays nothing
    // and logs a warning.
    static constexpr int kParticleChoices = 16;

    // Clips for the one-shot methods. They have no source of their own and are played through the
    // audio source on the manager's object; without that source PlayOnce does nothing.
    Clip otherbtn, playbtn, simplebtn, itemPick, levelComplete, toolUnlock, iceBag, filler, magnify, tweezer, oxygen,
        suckWater, paint, wear, tap, tapTeeth, doorClose, doorOpen, power, juicer, Scissor, TaskCompleted, Scaner;
    // PlayMonsterKillSound draws an index into this list, so the order of the clips has no effect
    // beyond which index picks which clip.
    std::vector<Clip> monsterKill;
    // Drawn from by PlayParticleSound, for instance when a patient sits down on a chair.
    std::vector<Clip> particle;
    // One source for each continuous sound, so stopping one leaves the others playing. An unset
    // source is skipped by the helpers, which makes its methods do nothing.
    Source brush, tissue, perfume, polished, filling, pimple, Drill, levelCompleteYes;

    // The live sound manager, looked up again in the loaded scenes when the last one is gone;
    // nothing when there is none (callers then skip their sound).
    static SoundManager* instance();

    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        // Each text name is written separately from the member it binds, so renaming a member in
        // code leaves the text as it was. A new sound needs its clip or source added as a field
        // and its methods as operations to be reachable by name.
        t.field("otherbtn", &SoundManager::otherbtn)
            .field("playbtn", &SoundManager::playbtn)
            .field("simplebtn", &SoundManager::simplebtn)
            .field("itemPick", &SoundManager::itemPick)
            .field("levelComplete", &SoundManager::levelComplete)
            .field("toolUnlock", &SoundManager::toolUnlock)
            .field("iceBag", &SoundManager::iceBag)
            .field("filler", &SoundManager::filler)
            .field("magnify", &SoundManager::magnify)
            .field("tweezer", &SoundManager::tweezer)
            .field("oxygen", &SoundManager::oxygen)
            .field("suckWater", &SoundManager::suckWater)
            .field("paint", &SoundManager::paint)
            .field("wear", &SoundManager::wear)
            .field("tap", &SoundManager::tap)
            .field("tapTeeth", &SoundManager::tapTeeth)
            .field("doorClose", &SoundManager::doorClose)
            .field("doorOpen", &SoundManager::doorOpen)
            .field("power", &SoundManager::power)
            .field("juicer", &SoundManager::juicer)
            .field("Scissor", &SoundManager::Scissor)
            .field("TaskCompleted", &SoundManager::TaskCompleted)
            .field("Scaner", &SoundManager::Scaner)
            .field("monsterKill", &SoundManager::monsterKill)
            .field("particle", &SoundManager::particle)
            .field("brush", &SoundManager::brush)
            .field("tissue", &SoundManager::tissue)
            .field("perfume", &SoundManager::perfume)
            .field("polished", &SoundManager::polished)
            .field("filling", &SoundManager::filling)
            .field("pimple", &SoundManager::pimple)
            .field("Drill", &SoundManager::Drill)
            .field("levelCompleteYes", &SoundManager::levelCompleteYes)
            .operation("PlayMenuIconSound", &SoundManager::PlayMenuIconSound)
            .operation("PlaySimpleSound", &SoundManager::PlaySimpleSound)
            .operation("PlayUISound", &SoundManager::PlayUISound)
            .operation("PlaylevelWinSound", &SoundManager::PlaylevelWinSound)
            .operation("PlayToolUnlockSound", &SoundManager::PlayToolUnlockSound)
            .operation("PlayTaskCompletedSound", &SoundManager::PlayTaskCompletedSound)
            .operation("PlayTapTeethSound", &SoundManager::PlayTapTeethSound)
            .operation("PlayItemPickSound", &SoundManager::PlayItemPickSound)
            .operation("PlayScissorSound", &SoundManager::PlayScissorSound)
            .operation("PlayIceSound", &SoundManager::PlayIceSound)
            .operation("PlayScanerSound", &SoundManager::PlayScanerSound)
            .operation("PlayFillerSound", &SoundManager::PlayFillerSound)
            .operation("PlayTweezerSound", &SoundManager::PlayTweezerSound)
            .operation("PlayMagnifySound", &SoundManager::PlayMagnifySound)
            .operation("PlayPowerSound", &SoundManager::PlayPowerSound)
            .operation("PlayJuicerSound", &SoundManager::PlayJuicerSound)
            .operation("PlayCloseDoorSound", &SoundManager::PlayCloseDoorSound)
            .operation("PlayOxygenSound", &SoundManager::PlayOxygenSound)
            .operation("PlaySuckWaterSound", &SoundManager::PlaySuckWaterSound)
            .operation("PlayPaintingSound", &SoundManager::PlayPaintingSound)
            .operation("PlayBracesSound", &SoundManager::PlayBracesSound)
            .operation("PlayTapSound", &SoundManager::PlayTapSound)
            .operation("PlayOpenDoorSound", &SoundManager::PlayOpenDoorSound)
            .operation("PlayMonsterKillSound", &SoundManager::PlayMonsterKillSound)
            .operation("PlayParticleSound", &SoundManager::PlayParticleSound)
            .operation("PlayTeethbrushSound", &SoundManager::PlayTeethbrushSound)
            .operation("StopTeethbrushSound", &SoundManager::StopTeethbrushSound)
            .operation("playCleaningSound", &SoundManager::playCleaningSound)
            .operation("stopCleaningSound", &SoundManager::stopCleaningSound)
            .operation("PlayTissueSound", &SoundManager::PlayTissueSound)
            .operation("StopTissueSound", &SoundManager::StopTissueSound)
            .operation("PlayPerfumeSound", &SoundManager::PlayPerfumeSound)
            .operation("StopPerfumeSound", &SoundManager::StopPerfumeSound)
            .operation("PlayfillingSound", &SoundManager::PlayfillingSound)
            .operation("StopfillingSound", &SoundManager::StopfillingSound)
            .operation("PlayPolishSound", &SoundManager::PlayPolishSound)
            .operation("StopPolishSound", &SoundManager::StopPolishSound)
            .operation("PlayRemovePimpleSound", &SoundManager::PlayRemovePimpleSound)
            .operation("StopRemovePimpleSound", &SoundManager::StopRemovePimpleSound)
            .operation("PlaylevelWinYesSound", &SoundManager::PlaylevelWinYesSound);
    }

    // Claims the shared reference for this manager. It comes before Start, which relies on the
    // outcome to tell the winner from a copy.
    void Awake() override;
    // Acts only on the manager that holds the shared reference, and applies the stored sound
    // switch to the listener.
    void Start() override;

    // One-shots.
    void PlayMenuIconSound() { PlayOnce(playbtn); }
    // Also the click of the sound button, played by SoundSwitch after each switch.
    void PlaySimpleSound() { PlayOnce(simplebtn); }
    // Plays otherbtn; the puzzle's home button uses it.
    void PlayUISound() { PlayOnce(otherbtn); }
    // A one-shot on the shared source, unlike PlaylevelWinYesSound, which restarts a source of its
    // own.
    void PlaylevelWinSound() { PlayOnce(levelComplete); }
    void PlayToolUnlockSound() { PlayOnce(toolUnlock); }
    // The clip has the capitalised name TaskCompleted, and the text name in Reflect is spelled the
    // same way.
    void PlayTaskCompletedSound() { PlayOnce(TaskCompleted); }
    void PlayTapTeethSound() { PlayOnce(tapTeeth); }
    void PlayItemPickSound() { PlayOnce(itemPick); }
    void PlayScissorSound() { PlayOnce(Scissor); }
    void PlayIceSound() { PlayOnce(iceBag); }
    void PlayScanerSound() { PlayOnce(Scaner); }
    void PlayFillerSound() { PlayOnce(filler); }
    void PlayTweezerSound() { PlayOnce(tweezer); }
    void PlayMagnifySound() { PlayOnce(magnify); }
    void PlayPowerSound() { PlayOnce(power); }
    void PlayJuicerSound() { PlayOnce(juicer); }
    void PlayCloseDoorSound() { PlayOnce(doorClose); }
    void PlayOxygenSound() { PlayOnce(oxygen); }
    void PlaySuckWaterSound() { PlayOnce(suckWater); }
    void PlayPaintingSound() { PlayOnce(paint); }
    // Plays the clip named wear; there is no clip field named after braces.
    void PlayBracesSound() { PlayOnce(wear); }
    void PlayTapSound() { PlayOnce(tap); }
    void PlayOpenDoorSound() { PlayOnce(doorOpen); }
    // The choice count passed here must fit the list: a list shorter than kMonsterKillChoices
    // leaves some calls silent.
    void PlayMonsterKillSound() { PlayRandomOnce(monsterKill, kMonsterKillChoices); }
    // Works like the monster kill sound but with its own list and count. Two calls in a row may
    // draw the same clip, since no earlier draw is remembered.
    void PlayParticleSound() { PlayRandomOnce(particle, kParticleChoices); }

    // Continuous sounds that keep playing when asked again.
    void PlayTeethbrushSound() { StartIfIdle(brush); }
    // Ends the sound at once; the next PlayTeethbrushSound finds the source idle and starts it
    // again.
    void StopTeethbrushSound() { Stop(brush); }
    // Uses the Drill source. Repeated calls while it plays change nothing, so it can be called on
    // every step of a cleaning movement without stuttering.
    void playCleaningSound() { StartIfIdle(Drill); }
    // Must act on the same source as playCleaningSound, or the drill would go on playing.
    void stopCleaningSound() { Stop(Drill); }

    // Continuous sounds that start from the beginning on each call.
    void PlayTissueSound() { Restart(tissue); }
    // Stopping a source that was never set is harmless, as Stop checks the reference first.
    void StopTissueSound() { Stop(tissue); }
    void PlayPerfumeSound() { Restart(perfume); }
    void StopPerfumeSound() { Stop(perfume); }
    void PlayfillingSound() { Restart(filling); }
    void StopfillingSound() { Stop(filling); }
    void PlayPolishSound() { Restart(polished); }
    void StopPolishSound() { Stop(polished); }
    void PlayRemovePimpleSound() { Restart(pimple); }
    void StopRemovePimpleSound() { Stop(pimple); }
    // Has no matching stop method in this class, so a looping source here would not be ended by
    // the manager.
    void PlaylevelWinYesSound() { Restart(levelCompleteYes); }

private:
    // Needs the manager object, because it looks up the audio source there on each call.
    void PlayOnce(const Clip& clip);
    // choices is the number of clips the draw is meant for, which may differ from clips.size();
    // the index is checked against the real size.
    void PlayRandomOnce(const std::vector<Clip>& clips, int choices);
    // Leaves a playing source alone. This and the two helpers below are static because they use
    // only the source passed in.
    static void StartIfIdle(const Source& source);
    // Calls Play without asking whether the source is playing, which is the one difference from
    // StartIfIdle.
    static void Restart(const Source& source);
    // Shared by both kinds of continuous sound.
    static void Stop(const Source& source);

    // A reference, not an owner: instance() tests it before each use and fills it again when it is
    // empty.
    static inline engine::Ref<SoundManager> _instance;
    // Declared as a static member so that its initialiser may reach the private _instance.
    static const engine::ProcessReset forgetInstance_;
};
