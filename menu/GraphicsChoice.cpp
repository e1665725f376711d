// GraphicsChoice: the settings panel's graphics buttons.
#include "menu/GraphicsChoice.h"

#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/render/QualitySettings.h"

namespace menu
{

namespace
{
void Choose(int stored, int level)
{
    game::ProgressStore::SetInt(game::keys::Quality, stored);
    (void)host::QualitySettings::SetQualityLevel(level); // 0, 2 and 3 always lie in range
}
} // namespace

void GraphicsLow()
{
    Choose(0, 0);
}

void GraphicsMedium()
{
    Choose(2, 2);
}

void GraphicsHigh()
{
    Choose(5, 3);
}

} // namespace menu
