#pragma once
// MenuCosmetics: the animated touches of the main menu: the garage's "New Car is Available" notice
// (CarAvailable over the game's car templates by car index, the list the level's spawner holds),
// pulsing while shown, under the coin balance; a running colour highlight over the level-loading
// text; the shine sweeps over the title and the Play button; and a spinner on the level-loading
// screen. Added once the menu's panels
// exist. Main thread only.

#include <vector>

#include "host/core/Handle.h"

namespace host
{
class GameObject;
class World;
} // namespace host

namespace menu
{

void AddMenuCosmetics(host::World& world, const std::vector<host::Handle<host::GameObject>>& carTemplates);

} // namespace menu
