// FirstScenePlaceholder: straight on to the menu.
#include "game/FirstScenePlaceholder.h"

#include "host/core/World.h"

void FirstScenePlaceholder::Start()
{
    (void)GetWorld().LoadScene(nextBuildIndex);
}
