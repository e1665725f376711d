#pragma once
// GraphicsChoice: the three graphics buttons of the menu's settings panel. Each sets the host's
// quality level at once (the costly changes included) and records the choice under "Quality"
// (low 0, medium 2, high 5); the game never reads the record back, so every start begins at the
// host's default level. Main thread only.

namespace menu
{

void GraphicsLow();    // stores 0, quality level 0
void GraphicsMedium(); // stores 2, quality level 2
void GraphicsHigh();   // stores 5, quality level 3

} // namespace menu
