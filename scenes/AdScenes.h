#pragma once
// AdScenes: the ad layer's objects in the game's scenes.
//   BuildFirstScene             build index 0: the consent panel, the timed splash and the loader
//                               that creates the configuration reader (docs/scenes.md, "First scene").
//   BuildHouseInterstitialScene "FullScrenInstertitial": the house full-screen ad on a canvas above
//                               every other, loaded additively by the dispatcher.
//   AddMenuAdObjects            the main menu's cross-promotion icons and loaders.
//   AddLevelAdLoader            a level scene's banner request.
// The reader template (with the dispatcher template it creates from) is made once per world and
// lives as long as it. Main thread only.

#include "host/ui/UiLayout.h"

#include <string>

namespace host
{
class GameObject;
class World;
} // namespace host

namespace scenes
{

void BuildFirstScene(host::World& world);
void BuildHouseInterstitialScene(host::World& world);
void AddMenuAdObjects(host::World& world);
void AddLevelAdLoader(host::World& world);

// One cross-promotion icon widget (AdIcon_Shower) on panel: the shown icon with its button, the
// preview as first child ("<name>Preview") and, when closable, a "cross" button in its corner.
host::GameObject& AddPromotionIcon(host::GameObject& panel, const std::string& name,
                                   const host::UiPlace& place, bool closable);

// The world's template of the configuration reader, made on first use.
host::GameObject& ReaderTemplate(host::World& world);

} // namespace scenes
