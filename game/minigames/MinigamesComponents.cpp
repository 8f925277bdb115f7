/*
 * Ties nine component classes to the strings that scene data knows them by. The work hangs on the
 * construction of a namespace-scope constant that no other file can name, so this object file has
 * to be linked in for the registration to happen at all.
 */
#include "engine/core/ComponentRegistrar.h"
#include "engine/core/ComponentRegistry.h"
#include "game/minigames/Bullet.h"
#include "game/minigames/Germ.h"
#include "game/minigames/GermManager.h"
#include "game/minigames/MiniGame_BloodLine.h"
#include "game/minigames/MiniGame_GermsKilling.h"
#include "game/minigames/MiniGame_PasteMaking.h"
#include "game/minigames/MiniGame_TeethFilling.h"
#include "game/minigames/MiniGame_TeethMaker.h"
#include "game/minigames/PlainDrag.h"

namespace {

// The mini-games' components, under the names the clinic scene uses.
const engine::ComponentRegistrar minigames([](engine::ComponentRegistry& registry) {
    // Renaming a class must leave its string alone, or scenes holding the old name no longer
    // match.
    registry.Register<Bullet>("Bullet");
    registry.Register<Germ>("Germ");
    registry.Register<GermManager>("GermManager");
    registry.Register<MiniGame_BloodLine>("MiniGame_BloodLine");
    registry.Register<MiniGame_GermsKilling>("MiniGame_GermsKilling");
    registry.Register<MiniGame_PasteMaking>("MiniGame_PasteMaking");
    registry.Register<MiniGame_TeethFilling>("MiniGame_TeethFilling");
    registry.Register<MiniGame_TeethMaker>("MiniGame_TeethMaker");
    registry.Register<PlainDrag>("PlainDrag");
});

}  // namespace
